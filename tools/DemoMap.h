#pragma once

#include "tools/DemoTextures.h"

#include <cstdint>
#include <vector>

// The sample map that a new user can open at once: a version-23 map whose texture lump holds the
// demo textures, with a worldspawn entity and no geometry.

// One miptex as the texture lump stores it: the 40-byte header, then the four sub-mips in the size
// rule's layout, sub-mips 2 to 4 made from the texture's painted sub-mip 1 as the window's Sample
// makes them.
std::vector<uint8_t> DemoMipTex(const TDemoTexture& Texture);

// The whole map file.
std::vector<uint8_t> BuildDemoMap();
