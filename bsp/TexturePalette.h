#pragma once

#include "bsp/MipTexPalette.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The palette a texture's indices are drawn in, as every layer asks it (PaletteOfTexture): its 256
// colours and the entries the game draws full-bright, unlit, so that they glow in the dark. One
// palette serves every texture of a map (the game's, or another game's from a palette file); in a
// version-30 map each texture carries its own, and Half-Life draws none full-bright.
struct TTexturePalette {
    static constexpr int32_t Colors = 256;
    static constexpr int32_t LightRows = 64;
    // A game's colour map: for each light row (0 brightest ... 63 darkest) the index drawn for
    // each index under that light.
    using TColorMap = std::array<std::array<uint8_t, Colors>, LightRows>;

    std::array<uint8_t, 3 * Colors> Rgb{}; // red, green and blue of entry 0, then of entry 1 ...
    std::bitset<Colors> FullBright;
    // The game's light rows, where a colour map file gave them; null: computed from the colours.
    std::shared_ptr<const TColorMap> LightMap;
    // The texture's own palette, not its map's.
    bool Own = false;
    // How the user is told where the colours come from: "game palette", a file's name, "own".
    std::string Name;

    uint8_t Red(int Index) const { return Rgb[static_cast<size_t>(3 * Index)]; }
    uint8_t Green(int Index) const { return Rgb[static_cast<size_t>(3 * Index + 1)]; }
    uint8_t Blue(int Index) const { return Rgb[static_cast<size_t>(3 * Index + 2)]; }
    bool AnyFullBright() const { return FullBright.any(); }
};

// What a palette's Name is for a texture's own.
inline const std::string OwnPaletteName = "own";

// The palette a version-30 miptex carries, which must be Usable: its colours, none full-bright.
TTexturePalette OwnPaletteOf(const TMipTexPalette& Palette);
// The palette a texture's indices are drawn in: Own when the texture carries a Usable one (a map
// whose textures carry palettes), else MapPalette, the palette of every texture of its map. A
// texture whose own palette cannot be read has no texels to draw either.
TTexturePalette PaletteOfTexture(const std::optional<TMipTexPalette>& Own, const TTexturePalette& MapPalette);
// Writes Palette's colours over Own's, which must be Usable: a texture's palette rewritten in place.
void WriteOwnPalette(const TMipTexPalette& Own, const TTexturePalette& Palette);
