#pragma once

#include "tools/DemoTextures.h"
#include "tools/MipImage.h"

#include <array>
#include <cstdint>
#include <vector>

// The sample map that a new user can open at once: a version-23 map whose texture lump holds the
// demo textures, with a worldspawn entity and no geometry.

// The four levels of a texture: Full, then each sub-mip reduced from the level before it.
std::array<TMipImage, 4> MipLevels(const TMipImage& Full);

// One miptex as the texture lump stores it: the 40-byte header, then the four levels.
std::vector<uint8_t> MipTexBytes(const TDemoTexture& Texture);

// The whole map file.
std::vector<uint8_t> BuildDemoMap();
