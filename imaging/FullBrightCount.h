#pragma once

#include "bsp/BspMipEntry.h"

#include <cstddef>
#include <cstdint>

// How many of Count palette indices at Indices are full-bright (FirstFullBright and above): 32 at
// a time where the processor has AVX2, so a map's worth of texels is counted at memory speed.
uint64_t CountFullBrights(const uint8_t* Indices, size_t Count);

// The texels of Entry's sub-mip 1 that glow in the game: its full-bright ones, but for the holes
// of a "{" texture, which are not drawn at all.
uint64_t CountGlowingTexels(const TBspMipEntry& Entry);
