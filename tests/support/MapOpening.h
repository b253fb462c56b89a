#pragma once

#include "bsp/BspFile.h"
#include "bsp/BspMipHeader.h"

#include <cstdint>

// The way into a map's textures, as the window takes it: the "MipTexs" lump, then its texture
// directory within the image's bounds. False when the map has no such lump; the model's errors
// pass through.
bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory);

// Reads every byte that a texture offers once it passed the inside-the-image check (or, from a MIP
// file, validation): its whole block and each sub-mip's bytes. The sum only keeps the reads from
// being optimised away.
uint64_t ReadEveryTextureByte(const TBspMipEntry& Entry);
