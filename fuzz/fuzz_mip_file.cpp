// Arbitrary bytes as a MIP file: the window's validation, then a read of the whole block and of
// every byte of every sub-mip that a valid file offers; the command line's reading, then a read of
// every byte of every sub-mip it takes. Only the model's own errors may come out.

#include "bsp/BspMipEntry.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/TextureReading.h"
#include "wad/MipTexProblem.h"

#include <string>

namespace {

// Only validation may refuse: noexcept makes anything raised after it a finding.
void readValidated(const TBspMipEntry& Entry) noexcept {
    volatile uint64_t Sum = ReadEveryTextureByte(Entry);
    (void)Sum;
    std::string Dump;
    Entry.WriteToString(Dump);
}

void readSubMips(const TBspMipEntry& Entry) noexcept {
    volatile uint64_t Sum = ReadEverySubMipByte(Entry);
    (void)Sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    readInBlock(Data, Size, [](const TMemoryBlock& File) {
        TBspMipEntry Entry;
        ReadMipFile(LocationOf(File), Entry);
        readSubMips(Entry);
    });
    return readInBlock(Data, Size, [](const TMemoryBlock& File) {
        TBspMipEntry Entry;
        Entry.LoadFromMemory(LocationOf(File));
        readValidated(Entry);
    });
}
