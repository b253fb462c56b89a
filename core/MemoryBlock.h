#pragma once

#include <cstdint>
#include <memory>

// An owned memory block holding a whole file's bytes. Whatever reads from it may keep addresses
// into it, so it must outlive them.
class TMemoryBlock {
public:
    TMemoryBlock() = default;

    // A block of Size uninitialised bytes; no block for 0. "Range check error" for a negative
    // size, "Out of memory" when it cannot be had.
    static TMemoryBlock Allocate(int32_t Size);

    uint8_t* Address() const { return Bytes.get(); }
    int32_t Size() const { return Length; }

    void Release();

private:
    std::unique_ptr<uint8_t[]> Bytes;
    int32_t Length = 0;
};
