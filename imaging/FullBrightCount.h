#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/TextureKind.h"
#include "imaging/GamePalette.h"

#include <cstddef>
#include <cstdint>

// How many of Count palette indices at Indices are full-bright (FirstFullBright and above): 32 at
// a time where the processor has AVX2, so a map's worth of texels is counted at memory speed.
uint64_t CountFullBrights(const uint8_t* Indices, size_t Count);

// Whether a texel of Index glows in the game: a full-bright one, but for a hole of a texture that
// has holes (a "{" texture), which is not drawn at all.
constexpr bool TexelGlows(uint8_t Index, bool HasHoles) {
    return Index >= FirstFullBright && !(HasHoles && Index == HoleIndex);
}

// The texels of Entry's sub-mip 1 that glow in the game (TexelGlows).
uint64_t CountGlowingTexels(const TBspMipEntry& Entry);
