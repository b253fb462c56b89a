/*
 * Sums bytes through the addresses and counts that a texture entry reports, so the ranges it
 * claims are really read.
 */
#include "tests/support/TextureReading.h"

#include <algorithm>

namespace {

uint64_t sumOf(const uint8_t* Start, int32_t Count) {
    uint64_t Sum = 0;
    for (int32_t Index = 0; Index < Count; ++Index)
        Sum += Start[Index];
    return Sum;
}

} // namespace

uint64_t ReadEverySubMipByte(const TBspMipEntry& Entry) {
    uint64_t Sum = 0;
    // Sub-mips count from 1; a negative byte count is taken as 0 and reads nothing.
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        Sum += sumOf(Entry.SubMipAddress(SubMip), std::max(Entry.SubMipByteCount(SubMip), 0));
    return Sum;
}

uint64_t ReadEveryTextureByte(const TBspMipEntry& Entry) {
    TBspMemLocation Block;
    Entry.GiveMemLocation(Block);
    return sumOf(Block.Address, std::max(Block.Size, 0)) + ReadEverySubMipByte(Entry);
}
