/*
 * Judges whether a miptex held in one block of memory can be used, and words the reason when it
 * cannot. The checks run from the header to the size, the sub-mips and last the palette, since
 * each relies on the ones before, and the first failure gives the text. ReadMipFile builds on that
 * result, compares the file's palette with what the caller needs, and turns any problem into an
 * exception.
 */
#include "wad/MipTexProblem.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"

#include <climits>

namespace {

std::string sizeOf(const TBspMipEntry& MipTex) { return SizeText(MipTex.Width, MipTex.Height); }

} // namespace

std::string MipTexProblem(TBspMemLocation Block, TBspMipEntry& MipTex, TMipTexPalette* Palette) {
    // This has to precede ReadFromMemory, which is handed a bare pointer and no length.
    if (Block.Size < TBspMipEntry::HeaderSize)
        return "it is too small for a miptex header (" + BytesText(Block.Size) + ")";
    uint8_t* Cursor = Block.Address;
    MipTex.ReadFromMemory(Cursor);
    if (MipTex.Width <= 0 || MipTex.Height <= 0)
        return "its size, " + sizeOf(MipTex) + ", is not above 0";
    // Multiplied in 64 bits, since 65536 x 32768 gives 2147483648, one more than INT32_MAX.
    if (int64_t{MipTex.Width} * MipTex.Height > INT32_MAX)
        return "its size, " + sizeOf(MipTex) + ", has more texels than 32 bits can count";
    const int32_t Outside = MipTex.FirstSubMipOutside(0, Block.Size);
    if (Outside == 0 && Palette == nullptr)
        return {};
    // The palette is handed over before it is judged, so the caller's copy is filled even when a
    // problem is returned.
    if (Outside == 0) {
        *Palette = MipTexPaletteOf(MipTex, 0, Block);
        return MipTexPaletteProblem(*Palette, 0, Block.Size, "it");
    }
    // Where the offsets follow the size rule, a block that ends too early is reported as cut
    // short; with other offsets the first sub-mip outside is named instead.
    const int64_t Needed = MipTex.SizeRuleOffset(4) + MipTex.SubMipByteCount(4);
    if (MipTex.HasSizeRuleOffsets() && Needed > Block.Size)
        return "it is cut short: its " + sizeOf(MipTex) + " texels need " + BytesText(Needed) + ", it has " +
               std::to_string(Block.Size);
    return "its sub-mip " + std::to_string(Outside) + " lies outside it (" +
           BytesText(MipTex.SubMipByteCount(Outside)) + " at offset " + std::to_string(MipTex.SubMipOffset(Outside)) +
           " of " + BytesText(Block.Size) + ")";
}

void ReadMipFile(TBspMemLocation File, TBspMipEntry& MipTex, TMipTexPalette* Palette) {
    // Called without the palette, so that a missing one gets the wording for MIP files below.
    std::string Problem = MipTexProblem(File, MipTex);
    if (Problem.empty()) {
        const TMipTexPalette Carried = MipTexPaletteOf(MipTex, 0, File);
        // Without Palette, trailing bytes that do not form a usable palette are let through.
        if (Palette == nullptr && Carried.Usable())
            Problem = "it carries a palette of its own, as Half-Life's MIP files do, and this map's textures are "
                      "drawn in the map's palette";
        else if (Palette != nullptr && !Carried.CountInside)
            Problem = "it carries no palette of its own, as Quake's MIP files do, and this map's textures need theirs";
        else if (Palette != nullptr)
            Problem = MipTexPaletteProblem(Carried, 0, File.Size, "it");
        if (Palette != nullptr)
            *Palette = Carried;
    }
    if (!Problem.empty())
        throw EBspException("Not a valid MIP file: " + Problem);
}
