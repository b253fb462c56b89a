// Arbitrary bytes as a MIP file: validation, then a read of the whole block and of every byte of
// every sub-mip that a valid file offers. Only the model's own errors may come out.

#include "bsp/BspExceptions.h"
#include "bsp/BspMipEntry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

uint64_t sumOf(const uint8_t* Start, int32_t Count) {
    uint64_t Sum = 0;
    for (int32_t Index = 0; Index < Count; ++Index)
        Sum += Start[Index];
    return Sum;
}

uint64_t readEveryByte(const TBspMipEntry& Entry) {
    TBspMemLocation Block;
    Entry.GiveMemLocation(Block);
    uint64_t Sum = sumOf(Block.Address, Block.Size);
    const int32_t Area = Entry.Width * Entry.Height;
    for (int32_t SubMip = 1; SubMip <= 4; ++SubMip)
        Sum += sumOf(Entry.SubMipAddress(SubMip), std::max(Area / (1 << (2 * (SubMip - 1))), 0));
    return Sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > INT32_MAX)
        return 0;
    TBspMemBlock File = TBspMemBlock::Allocate(static_cast<int32_t>(Size));
    if (Size > 0)
        std::memcpy(File.Address(), Data, Size);
    TBspMipEntry Entry;
    try {
        Entry.LoadFromMemory(File.Location());
    } catch (const Exception&) {
        return 0;
    }
    volatile uint64_t Sum = readEveryByte(Entry);
    (void)Sum;
    std::string Dump;
    Entry.WriteToString(Dump);
    return 0;
}
