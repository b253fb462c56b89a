/*
 * Allocates and frees an owned byte block whose length is set only once its memory exists; size 0
 * allocates nothing.
 */
#include "bsp/BspMemBlock.h"

#include "bsp/CheckedMath.h"

#include <cstddef>
#include <new>

TBspMemBlock TBspMemBlock::Allocate(int32_t Size) {
    const auto Count = rangeCheck<size_t>(Size);
    TBspMemBlock Block;
    if (Count == 0)
        return Block;
    // The new bytes are uninitialised.
    Block.Bytes.reset(new (std::nothrow) uint8_t[Count]);
    if (!Block.Bytes)
        throw EOutOfMemory();
    Block.Length = Size;
    return Block;
}

void TBspMemBlock::Release() {
    Bytes.reset();
    Length = 0;
}
