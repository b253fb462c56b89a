// Arbitrary bytes through the whole way into a map: the header, the texture lump, the texture
// directory (as the window's Load reads it, and as the ways in for maps of any kind do), then for
// every texture the size rule, the inside-the-image check, and a read of every byte the check
// allows. Only the model's own errors may come out.

#include "bsp/BspExceptions.h"
#include "bsp/BspFile.h"
#include "bsp/MapOpening.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/TextureReading.h"

#include <string>
#include <utility>

namespace {

void openTextures(const TBspFile& File, TBspMipHeader::TReading How) {
    TBspMipHeader Directory;
    if (!ReadTextureDirectory(File, Directory, How))
        return;
    std::string Dump;
    Directory.WriteToString(Dump);
    for (size_t Index = 0; Index < Directory.Entries.size(); ++Index) {
        const auto Texture = static_cast<uint8_t>(Index);
        Directory.GetEntry(Texture).WriteToString(Dump);
        try {
            Directory.CheckInsideImage(Texture);
        } catch (const EBspBoundsException&) {
            continue;
        }
        volatile uint64_t Sum = ReadEveryTextureByte(Directory.GetEntry(Texture));
        (void)Sum;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    return readInBlock(Data, Size, [](TMemoryBlock& Image) {
        TBspFile File;
        File.LoadFromImage(std::move(Image));
        std::string Dump;
        File.WriteToString(Dump);
        // The window's own reading, then the one of the ways in for maps of any kind.
        for (const TBspMipHeader::TReading How :
             {TBspMipHeader::TReading{},
              TBspMipHeader::TReading{.FirstTexturesOnly = true, .KnowsNotEmbedded = true}}) {
            try {
                openTextures(File, How);
            } catch (const Exception&) {
                // refused
            }
        }
    });
}
