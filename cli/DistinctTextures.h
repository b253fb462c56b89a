#pragma once

#include "bsp/TextureLump.h"

#include <cstddef>
#include <string>
#include <vector>

// The slots of the textures a map embeds, each once: slots whose header lies in the lump, the
// first of those that share an offset (they share one miptex), in directory order. What extract
// writes and replace fills, and the order their file names are given in.
std::vector<size_t> DistinctTextures(const TTextureLump& Lump);

// Of those, the ones whose texels all lie inside the lump: the textures extract writes and replace
// may fill, in the order their file names are given.
std::vector<size_t> ReadableTextures(const TTextureLump& Lump);

// The names the headers of Slots give, in their order: the names their file names are made from.
std::vector<std::string> TextureNames(const TTextureLump& Lump, const std::vector<size_t>& Slots);
