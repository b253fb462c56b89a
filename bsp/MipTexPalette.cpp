/*
 * Works out where a miptex's palette should lie, reads as much of it as the block holds, and words
 * the reason when it cannot be used.
 */
#include "bsp/MipTexPalette.h"

#include "core/LittleEndian.h"

int64_t MipTexPaletteStart(const TBspMipEntry& Entry) {
    // For 16 x 16 the sub-mips take 256 + 64 + 16 + 4 = 340 bytes, counted from sub-mip 1's
    // offset. The first term makes the whole sum 64-bit, so a huge stored offset does not overflow
    // it.
    return int64_t{Entry.SubMipOffset(1)} + Entry.SizeRuleOffset(4) - TBspMipEntry::HeaderSize +
           Entry.SubMipByteCount(4);
}

TMipTexPalette MipTexPaletteOf(const TBspMipEntry& Entry, int64_t Start, TBspMemLocation Block) {
    TMipTexPalette Palette;
    Palette.Start = MipTexPaletteStart(Entry);
    const int64_t Count = Start + Palette.Start;
    Palette.CountInside = LiesInside(Count, TMipTexPalette::CountBytes, Block.Size);
    if (!Palette.CountInside)
        return Palette;
    Palette.Count = static_cast<int32_t>(readUInt16LE(Block.Address + Count));
    // The room tested is always 2 + 768 = 770 bytes from the count on, whatever the count says;
    // Rgb stays null when it does not fit.
    Palette.ColorsInside = LiesInside(Count, TMipTexPalette::Bytes, Block.Size);
    if (Palette.ColorsInside)
        Palette.Rgb = Block.Address + Count + TMipTexPalette::CountBytes;
    return Palette;
}

std::string MipTexPaletteProblem(const TMipTexPalette& Palette, int64_t HeaderStart, int64_t Size,
                                 const std::string& Within) {
    if (Palette.Usable())
        return {};
    // A wrong count is told first, even when the colours would not fit either; what remains below
    // is purely a lack of room.
    if (Palette.CountInside && Palette.Count != TMipTexPalette::Colors)
        return "its palette counts " + std::to_string(Palette.Count) + " colours; engines take " +
               std::to_string(TMipTexPalette::Colors) + " only";
    return "it is too short for its palette: its count and " + std::to_string(TMipTexPalette::Colors) +
           " colours need " + std::to_string(TMipTexPalette::Bytes) + " bytes at offset " +
           std::to_string(HeaderStart + Palette.Start) + ", " + Within + " has " + std::to_string(Size);
}
