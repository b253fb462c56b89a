#pragma once

#include "core/MemoryBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The fuzzer's bytes in a block of exactly their size, as a file read whole would be, so that the
// sanitizer catches any read past its end.
inline TMemoryBlock blockHolding(const uint8_t* Data, size_t Size) {
    TMemoryBlock Block = TMemoryBlock::Allocate(static_cast<int32_t>(Size));
    if (Size > 0)
        std::memcpy(Block.Address(), Data, Size);
    return Block;
}
