// Arbitrary bytes as a MIP file: validation, then a read of the whole block and of every byte of
// every sub-mip that a valid file offers. Only the model's own errors may come out.

#include "bsp/BspMipEntry.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/TextureReading.h"

#include <string>

namespace {

// Only validation may refuse: noexcept makes anything raised after it a finding.
void readValidated(const TBspMipEntry& Entry) noexcept {
    volatile uint64_t Sum = ReadEveryTextureByte(Entry);
    (void)Sum;
    std::string Dump;
    Entry.WriteToString(Dump);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    return readInBlock(Data, Size, [](const TMemoryBlock& File) {
        TBspMipEntry Entry;
        Entry.LoadFromMemory(LocationOf(File));
        readValidated(Entry);
    });
}
