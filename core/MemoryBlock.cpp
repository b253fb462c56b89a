/*
 * Allocates and releases an owned byte block, changing address and length together.
 */
#include "core/MemoryBlock.h"

#include "core/CheckedMath.h"

#include <cstddef>
#include <new>

TMemoryBlock TMemoryBlock::Allocate(int32_t Size) {
    const auto Count = rangeCheck<size_t>(Size);
    TMemoryBlock Block;
    if (Count == 0)
        return Block;
    // nothrow yields null instead of std::bad_alloc, so that the program's own error can be
    // raised.
    Block.Bytes.reset(new (std::nothrow) uint8_t[Count]);
    if (!Block.Bytes)
        throw EOutOfMemory();
    Block.Length = Size;
    return Block;
}

void TMemoryBlock::Release() {
    Bytes.reset();
    Length = 0;
}
