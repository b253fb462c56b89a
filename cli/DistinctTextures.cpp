#include "cli/DistinctTextures.h"

#include <set>

std::vector<size_t> DistinctTextures(const TTextureLump& Lump) {
    std::vector<size_t> Distinct;
    std::set<int32_t> Seen;
    for (size_t Index = 0; Index < Lump.Slots().size(); ++Index) {
        const TTextureSlot& Slot = Lump.Slots()[Index];
        if (Slot.HeaderInside && Seen.insert(Slot.Offset).second)
            Distinct.push_back(Index);
    }
    return Distinct;
}

std::vector<size_t> ReadableTextures(const TTextureLump& Lump) {
    std::vector<size_t> Readable;
    for (const size_t Slot : DistinctTextures(Lump))
        if (Lump.Slots()[Slot].PixelsInside)
            Readable.push_back(Slot);
    return Readable;
}
