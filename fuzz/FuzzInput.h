#pragma once

#include "core/Exception.h"
#include "core/MemoryBlock.h"

#include <climits>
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

// One input of a target over files read whole: Read(Block) on blockHolding's block, where a
// refusal by our own errors is the expected answer to most inputs and anything else a finding.
// An input no block can hold is passed over. Returns what libFuzzer expects.
template <typename TRead> int readInBlock(const uint8_t* Data, size_t Size, TRead&& Read) {
    if (Size > INT32_MAX)
        return 0;
    TMemoryBlock Block = blockHolding(Data, Size);
    try {
        Read(Block);
    } catch (const Exception&) {
        // refused
    }
    return 0;
}
