/*
 * Narrows a lump's slots step by step in directory order: the distinct ones, then those with all
 * texels inside, whose names can then be looked up.
 */
#include "cli/DistinctTextures.h"

std::vector<size_t> DistinctTextures(const TTextureLump& Lump) {
    std::vector<size_t> Distinct;
    // If slots 0 and 2 share an offset, 0 is kept and 2 is dropped.
    for (size_t Index = 0; Index < Lump.Slots().size(); ++Index)
        if (Lump.Slots()[Index].HeaderInside && !Lump.Slots()[Index].SharesEarlierSlot)
            Distinct.push_back(Index);
    return Distinct;
}

std::vector<size_t> ReadableTextures(const TTextureLump& Lump) {
    std::vector<size_t> Readable;
    for (const size_t Slot : DistinctTextures(Lump))
        if (Lump.Slots()[Slot].PixelsInside)
            Readable.push_back(Slot);
    return Readable;
}

std::vector<std::string> TextureNames(const TTextureLump& Lump, const std::vector<size_t>& Slots) {
    // Name N belongs to Slots[N], not to slot N.
    std::vector<std::string> Names;
    for (const size_t Slot : Slots)
        Names.push_back(Lump.Slots()[Slot].Entry.NameText());
    return Names;
}
