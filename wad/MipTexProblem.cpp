#include "wad/MipTexProblem.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"

#include <climits>

namespace {

std::string sizeOf(const TBspMipEntry& MipTex) {
    return std::to_string(MipTex.Width) + " x " + std::to_string(MipTex.Height);
}

} // namespace

std::string MipTexProblem(TBspMemLocation Block, TBspMipEntry& MipTex) {
    if (Block.Size < TBspMipEntry::HeaderSize)
        return "it is too small for a miptex header (" + BytesText(Block.Size) + ")";
    uint8_t* Cursor = Block.Address;
    MipTex.ReadFromMemory(Cursor);
    if (MipTex.Width <= 0 || MipTex.Height <= 0)
        return "its size, " + sizeOf(MipTex) + ", is not above 0";
    if (int64_t{MipTex.Width} * MipTex.Height > INT32_MAX)
        return "its size, " + sizeOf(MipTex) + ", has more texels than 32 bits can count";
    const int32_t Outside = MipTex.FirstSubMipOutside(0, Block.Size);
    if (Outside == 0)
        return {};
    const int64_t Needed = MipTex.SizeRuleOffset(4) + MipTex.SubMipByteCount(4);
    if (MipTex.HasSizeRuleOffsets() && Needed > Block.Size)
        return "it is cut short: its " + sizeOf(MipTex) + " texels need " + BytesText(Needed) + ", it has " +
               std::to_string(Block.Size);
    return "its sub-mip " + std::to_string(Outside) + " lies outside it (" +
           BytesText(MipTex.SubMipByteCount(Outside)) + " at offset " + std::to_string(MipTex.SubMipOffset(Outside)) +
           " of " + BytesText(Block.Size) + ")";
}

void ReadMipFile(TBspMemLocation File, TBspMipEntry& MipTex) {
    const std::string Problem = MipTexProblem(File, MipTex);
    if (!Problem.empty())
        throw EBspException("Not a valid MIP file: " + Problem);
}
