#pragma once

#include "core/MemoryBlock.h"

#include <cstdint>

// One memory block: its first byte (null when there is none) and its length in bytes.
struct TBspMemLocation {
    uint8_t* Address = nullptr;
    int32_t Size = 0;
};

// The whole of Block.
inline TBspMemLocation LocationOf(const TMemoryBlock& Block) { return {Block.Address(), Block.Size()}; }

// Whether Count bytes at offset Start lie inside a block of Size bytes: the one test of every
// offset and length a file gives before its bytes are read. In 64 bits, so that no sum of two
// 32-bit values a file gives can overflow.
constexpr bool LiesInside(int64_t Start, int64_t Count, int64_t Size) {
    return Start >= 0 && Count >= 0 && Start + Count <= Size;
}
