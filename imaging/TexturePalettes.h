#pragma once

#include "bsp/TexturePalette.h"
#include "imaging/GamePalette.h"

#include <bitset>
#include <memory>

// The palettes of textures as the picture code draws them, plain C++.

// The game's own palette, the built-in one: Quake's colours, entries 224 to 255 full-bright, its
// light rows GameColorMap's. Named "game palette".
const TTexturePalette& GameTexturePalette();

// A palette's entry Index as a colour.
TRgb ColorOf(const TTexturePalette& Palette, int Index);

// The last Count entries (0 to 256), the full-brights of a palette without a colour map.
std::bitset<TTexturePalette::Colors> LastEntries(int Count);

// The light rows Palette's textures are drawn under: its colour map's where a file gave them, else
// computed from its colours by GameColorMap's rule (the game's own, for the game palette). Kept once
// computed, so any thread may ask for them again at no cost.
std::shared_ptr<const TTexturePalette::TColorMap> LightRowsOf(const TTexturePalette& Palette);
