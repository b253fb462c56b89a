// Arbitrary bytes as a palette file of another game, and as its colour map: told apart by their
// bytes, read as the kind they are, then the full-brights and light rows the program takes from
// them. Only errors that say what is wrong may come out.

#include "core/Exception.h"
#include "imaging/GamePaletteFiles.h"
#include "imaging/PaletteFile.h"
#include "imaging/TexturePalettes.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::span<const uint8_t> Bytes(Data, Size);
    TTexturePalette Palette = GameTexturePalette();
    try {
        if (const std::optional<TPaletteFile::TKind> Kind = TPaletteFile::KindOf(Bytes))
            Palette.Rgb = TPaletteFile::Read(Bytes, *Kind);
    } catch (const Exception&) {
    }
    try {
        const auto Map = std::make_shared<const TTexturePalette::TColorMap>(ReadColorMap(Bytes));
        Palette.FullBright = FullBrightsOf(*Map, Palette.Rgb);
        Palette.LightMap = Map;
    } catch (const Exception&) {
    }
    volatile uint8_t Lit = (*LightRowsOf(Palette))[63][Palette.FullBright.count() % 256];
    (void)Lit;
    return 0;
}
