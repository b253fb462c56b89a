#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The game's 256-colour palette, which every texel of a map's textures indexes.

struct TRgb {
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
};

// Entries from here on are drawn unlit by the game: they glow in the dark.
constexpr int32_t FirstFullBright = 224;
constexpr int32_t PaletteSize = 256;

const std::array<TRgb, PaletteSize>& GamePalette();

// The entry among the first Count ones closest to Colour by squared RGB distance; the lowest
// index wins a tie, so colours that appear twice in the palette always map to the first.
uint8_t NearestPaletteIndex(TRgb Colour, int32_t Count);

int32_t SquaredDistance(TRgb First, TRgb Second);
