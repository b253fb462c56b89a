// Arbitrary bytes as a WAD2 or WAD3 file: the header, the directory, every lump's checks, then for
// every lump that is a miptex a read of each byte it offers and its bytes as a miptex of its own,
// with its palette for a WAD3 file's. Only the model's own errors may come out.

#include "fuzz/FuzzInput.h"
#include "tests/support/TextureReading.h"
#include "wad/MipTexBytes.h"
#include "wad/Wad2File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    return readInBlock(Data, Size, [](const TMemoryBlock& File) {
        const TWad2File Wad(LocationOf(File));
        for (const TWad2File::TLump& Lump : Wad.Lumps()) {
            if (!Lump.SkipReason.empty())
                continue;
            volatile uint64_t Sum =
                ReadEverySubMipByte(Lump.MipTex) +
                (Lump.Palette ? MipTexBytes(Lump.MipTex, *Lump.Palette) : MipTexBytes(Lump.MipTex)).size();
            (void)Sum;
        }
    });
}
