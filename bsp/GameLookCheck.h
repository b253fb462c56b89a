#pragma once

#include "bsp/TextureFinding.h"
#include "bsp/TextureLump.h"

#include <vector>

// What the game makes of a map's textures, found from their names, sizes and texels.
//
// Errors, the game's own refusals to load the map: an animation with a gap ("Missing frame 1 of
// +0slime") or a frame character other than 0 to 9 and A to J ("Bad animating texture +0slime"),
// each told of the animation's first texture, whose name the game's text gives.
// Warnings, where the game shows otherwise than an artist expects: a liquid that is not 64 x 64
// (the software renderer draws it garbled), a sky that is not 256 x 128, a fence ("{") with no
// texel of index 255 (source ports draw it opaque).
//
// Findings come slot by slot; a slot that shares an earlier one's texture is told of once, as the
// first.
std::vector<TTextureFinding> CheckGameLook(const TTextureLump& Lump);
