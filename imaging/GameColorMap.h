#pragma once

#include "bsp/TexturePalette.h"
#include "imaging/GamePalette.h"

#include <array>
#include <cstdint>

// The game's colour map, computed from its palette as the game's tools compute it, so no file of it
// is shipped: row R (0 brightest ... 63 darkest) gives for each index the index the game draws under
// that light. For an index below FirstFullBright it is the entry nearest (least squared distance,
// the lowest index on ties) to the palette colour with each channel v made
// min(255, (v (63 - R) + 16) >> 5); a full-bright index stays itself in every row. The search leaves
// out entry 255, a fence's hole in any palette, so that no lit texel becomes one: for the game's
// palette no colour of any row has 255 for its nearest, so this is the search over all 256 entries.
// The same rule computes the light rows of any other palette (ComputeLightRows).
constexpr int32_t LightRows = 64;
constexpr int32_t UnchangedLightRow = 31; // its colours are the palette's own

using TColorMapRow = std::array<uint8_t, PaletteSize>;

// Built once, at the first call; any thread may call it.
const std::array<TColorMapRow, LightRows>& GameColorMap();

// The light rows of Palette by the same rule: each entry that is not full-bright becomes its
// nearest under each light (never entry 255, which a fence's holes hold), each full-bright one
// stays itself. For the game palette they are GameColorMap.
TTexturePalette::TColorMap ComputeLightRows(const TTexturePalette& Palette);

// The channel value v of a colour under light row Row.
constexpr int32_t LitChannel(int32_t Value, int32_t Row) {
    const int32_t Lit = (Value * (LightRows - 1 - Row) + 16) >> 5;
    return Lit < 255 ? Lit : 255;
}
