#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/TextureKind.h"
#include "bsp/TexturePalette.h"
#include "imaging/GamePalette.h"
#include "imaging/TexturePalettes.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

// How many of Count palette indices at Indices are full-bright (FirstFullBright and above): 32 at
// a time where the processor has AVX2, so a map's worth of texels is counted at memory speed.
uint64_t CountFullBrights(const uint8_t* Indices, size_t Count);

// Whether a texel of Index glows in the game: a full-bright one of its palette's (FullBrights), but
// for a hole of a texture that has holes (a "{" texture), which is not drawn at all.
inline bool TexelGlows(const std::bitset<256>& FullBrights, uint8_t Index, bool HasHoles) {
    return FullBrights[Index] && !(HasHoles && Index == HoleIndex);
}

// The texels of Entry's sub-mip 1 that glow in the game: its full-bright ones as Palette tells them
// (entries 224 to 255 of the game palette, none of a texture's own palette, the last of another
// game's), but for the holes of a "{" texture, which are not drawn at all.
uint64_t CountGlowingTexels(const TBspMipEntry& Entry, const TTexturePalette& Palette = GameTexturePalette(),
                            TNameRules Rules = TNameRules::Quake);
