/*
 * Finds a map's texture lump, reads its directory within the image's bounds, and sums the bytes
 * that an entry gives access to.
 */
#include "tests/support/MapOpening.h"

#include <algorithm>

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory) {
    uint8_t* Cursor = File.GiveMemAdress("MipTexs");
    if (Cursor == nullptr)
        return false;
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    // The bounds are set before the read, so that they are in place while the directory is parsed.
    Directory.SetImageBounds(Image);
    Directory.ReadFromMemory(Cursor);
    return true;
}

namespace {

uint64_t sumOf(const uint8_t* Start, int32_t Count) {
    uint64_t Sum = 0;
    for (int32_t Index = 0; Index < Count; ++Index)
        Sum += Start[Index];
    return Sum;
}

} // namespace

uint64_t ReadEveryTextureByte(const TBspMipEntry& Entry) {
    TBspMemLocation Block;
    Entry.GiveMemLocation(Block);
    // A negative size counts as zero.
    uint64_t Sum = sumOf(Block.Address, std::max(Block.Size, 0));
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        Sum += sumOf(Entry.SubMipAddress(SubMip), std::max(Entry.SubMipByteCount(SubMip), 0));
    return Sum;
}
