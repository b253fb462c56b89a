#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/TexturePalette.h"
#include "imaging/TexturePalettes.h"

// How far sub-mip 2 of Entry strays from sub-mip 1: the mean, over sub-mip 2's texels, of the RGB
// distance between its colour in Palette (the texture's) and the mean colour of the 2 x 2 texels of
// sub-mip 1 it covers; 0 to 441 (black against white). Compilers filter their sub-mips their own
// way: real maps lie at 6 or so, hardly ever above 27; a sub-mip 1 painted over without its
// sub-mips lies above 30 nine times in ten.
// 0 for a texture too small for sub-mip 2. Only for an entry whose sub-mips lie inside its image.
double SubMipStaleness(const TBspMipEntry& Entry, const TTexturePalette& Palette = GameTexturePalette());

// Above this, sub-mips 2 to 4 were most likely left stale by an edit of sub-mip 1.
constexpr double StaleSubMipLimit = 30.0;
