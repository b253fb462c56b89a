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
