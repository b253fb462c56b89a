/*
 * Converts between the palette a miptex carries and the one textures are drawn in.
 */
#include "bsp/TexturePalette.h"

#include <algorithm>

TTexturePalette OwnPaletteOf(const TMipTexPalette& Palette) {
    TTexturePalette Own;
    // FullBright and LightMap keep their empty defaults.
    std::copy_n(Palette.Rgb, Own.Rgb.size(), Own.Rgb.begin());
    Own.Own = true;
    Own.Name = OwnPaletteName;
    return Own;
}

TTexturePalette PaletteOfTexture(const std::optional<TMipTexPalette>& Own, const TTexturePalette& MapPalette) {
    return Own && Own->Usable() ? OwnPaletteOf(*Own) : MapPalette;
}

// Own is const, but the bytes its Rgb points at are overwritten.
void WriteOwnPalette(const TMipTexPalette& Own, const TTexturePalette& Palette) {
    std::copy(Palette.Rgb.begin(), Palette.Rgb.end(), Own.Rgb);
}
