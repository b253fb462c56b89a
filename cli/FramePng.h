#pragma once

#include "imaging/TextureRenderer.h"

#include <cstdint>
#include <vector>

// A rendered frame as an 8-bit indexed PNG file in the game palette, its indices the frame's, with a
// tRNS chunk that makes index 255 transparent where the frame has transparent texels: what render
// writes, through Qt's PNG writer.
std::vector<uint8_t> PngOfFrame(const TRenderedFrame& Frame);
