#pragma once

#include "imaging/GamePalette.h"

#include <cstdint>
#include <vector>

// The picture that carries a palette into the program: a 1 x 1 8-bit run-length encoded BMP
// file whose 256-entry colour table (blue, green, red, 0 each) is the palette in index order.
std::vector<uint8_t> PaletteBitmapFile(const std::array<TRgb, PaletteSize>& Palette);
