// Arbitrary bytes as a MIP file: validation, then a read of the whole block and of every byte of
// every sub-mip that a valid file offers. Only the model's own errors may come out.

#include "bsp/BspExceptions.h"
#include "bsp/BspMipEntry.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/TextureReading.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > INT32_MAX)
        return 0;
    const TMemoryBlock File = blockHolding(Data, Size);
    TBspMipEntry Entry;
    try {
        Entry.LoadFromMemory(LocationOf(File));
    } catch (const Exception&) {
        return 0;
    }
    volatile uint64_t Sum = ReadEveryTextureByte(Entry);
    (void)Sum;
    std::string Dump;
    Entry.WriteToString(Dump);
    return 0;
}
