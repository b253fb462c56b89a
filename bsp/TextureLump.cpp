/*
 * Reads a texture lump's directory once, in the constructor, into a table that the other methods
 * answer from. Only a count or table that does not fit throws; a slot that points somewhere bad is
 * kept with its flags false, so that a caller can still report it. ReadSlot sets those flags in
 * stages, each resting on the one before.
 */
#include "bsp/TextureLump.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

std::string lumpOf(int32_t Size) { return "the texture lump is " + BytesText(Size); }

} // namespace

bool MipTexPixelsInside(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block) {
    // The product is taken in 64 bits: sides of 65536 by 65536 would overflow an int32_t.
    if (Entry.Width <= 0 || Entry.Height <= 0 || int64_t{Entry.Width} * Entry.Height > INT32_MAX)
        return false;
    // Sub-mips count from 1, so 0 means that none lies outside.
    return Entry.FirstSubMipOutside(Start, Block.Size) == 0;
}

bool IsHeaderOnly(const TBspMipEntry& Entry) {
    return std::all_of(Entry.Offsets.begin(), Entry.Offsets.end(), [](int32_t Offset) { return Offset == 0; });
}

TTextureLump::TTextureLump(TBspMemLocation Lump, bool OwnPalettes) : Bytes(Lump), Palettes(OwnPalettes) {
    if (Lump.Size == 0)
        return;
    if (Lump.Size < 4)
        throw EBspBoundsException("The texture directory lies outside the texture lump (its count needs 4 bytes, " +
                                  lumpOf(Lump.Size) + ")");
    const int32_t Count = readInt32LE(Lump.Address);
    if (Count < 0)
        throw EBspBoundsException("The texture directory counts " + std::to_string(Count) + " textures");
    // In 32 bits a count of 1073741824 would need 4294967300 bytes, wrap to 4 and pass the check.
    // Once it passes, the offsets computed in the loop fit an int32_t, and the reserve is bounded
    // by the lump's size.
    const int64_t TableEnd = 4 + 4 * int64_t{Count};
    if (TableEnd > Lump.Size)
        throw EBspBoundsException("The texture directory lies outside the texture lump (" + std::to_string(Count) +
                                  " textures need " + std::to_string(TableEnd) + " bytes, " + lumpOf(Lump.Size) + ")");
    Table.reserve(static_cast<size_t>(Count));
    std::map<int32_t, size_t> FirstAt;
    for (int32_t Index = 0; Index < Count; ++Index) {
        Table.push_back(ReadSlot(readInt32LE(Lump.Address + 4 + 4 * Index)));
        // emplace leaves an existing entry alone, so offsets 40, 900, 40 give 0, 1, 0. Slots of -1
        // share a first slot in the same way.
        Table.back().FirstAtOffset = FirstAt.emplace(Table.back().Offset, Table.size() - 1).first->second;
    }
}

std::vector<size_t> TTextureLump::DistinctTextures() const {
    std::vector<size_t> Distinct;
    for (size_t Slot = 0; Slot < Table.size(); ++Slot)
        if (Table[Slot].HeaderInside && !SharesEarlierSlot(Slot))
            Distinct.push_back(Slot);
    return Distinct;
}

std::vector<size_t> TTextureLump::ReadableTextures() const {
    std::vector<size_t> Readable;
    for (const size_t Slot : DistinctTextures())
        if (Table[Slot].PixelsInside)
            Readable.push_back(Slot);
    return Readable;
}

std::vector<std::string> TTextureLump::TextureNames(const std::vector<size_t>& Slots) const {
    std::vector<std::string> Names;
    for (const size_t Slot : Slots)
        Names.push_back(Table[Slot].Entry.NameText());
    return Names;
}

TTextureSlot TTextureLump::ReadSlot(int32_t Offset) const {
    TTextureSlot Slot;
    Slot.Offset = Offset;
    // Entry keeps its defaults on this return, so HeaderInside must be asked before Entry is used.
    if (!LiesInside(Offset, TBspMipEntry::HeaderSize, Bytes.Size))
        return Slot;
    uint8_t* Cursor = Bytes.Address + Offset;
    Slot.Entry.ReadFromMemory(Cursor);
    Slot.HeaderInside = true;
    // Decided before the pixels: with offsets of 0 the sub-mips would start at the header itself
    // and could pass as lying inside.
    Slot.HeaderOnly = Palettes && IsHeaderOnly(Slot.Entry);
    Slot.PixelsInside = !Slot.HeaderOnly && MipTexPixelsInside(Slot.Entry, Offset, Bytes);
    if (Palettes && Slot.PixelsInside) {
        Slot.Palette = MipTexPaletteOf(Slot.Entry, Offset, Bytes);
        // Palette stays set even when it is not Usable, which lets CheckPlace tell a bad palette
        // from sub-mips that reach outside.
        Slot.PixelsInside = Slot.Palette->Usable();
    }
    return Slot;
}

TTextureLump::TExtent TTextureLump::ExtentOf(const TTextureSlot& Slot) const {
    // The sub-mips may be stored in any order, so all four are measured. A 16 by 16 texture at 100
    // with offsets 40, 296, 360 and 376 ends at 100 + 376 + 4 = 480.
    TExtent Extent{Slot.Offset, int64_t{Slot.Offset} + TBspMipEntry::HeaderSize};
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip) {
        const int64_t First = int64_t{Slot.Offset} + Slot.Entry.SubMipOffset(SubMip);
        Extent.Start = std::min(Extent.Start, First);
        Extent.End = std::max(Extent.End, First + Slot.Entry.SubMipByteCount(SubMip));
    }
    if (Slot.Palette)
        Extent.End = std::max(Extent.End, int64_t{Slot.Offset} + Slot.Palette->Start + TMipTexPalette::Bytes);
    return Extent;
}
