#pragma once

#include "bsp/BspMipEntry.h"
#include "bsp/MipTexPalette.h"

#include <cstdint>
#include <vector>

// Entry's texture as a miptex of its own, the way a MIP file or a WAD lump holds it: the 40-byte
// header with its name, width and height and the size rule's offsets, then the bytes the model
// counts for each sub-mip, read from wherever the entry's own offsets put them, the last padded
// to the size rule. Only for an entry whose sub-mips lie inside its image.
std::vector<uint8_t> MipTexBytes(const TBspMipEntry& Entry);

// The same with the texture's own palette after the sub-mips, as Half-Life's WAD3 lumps and MIP
// files hold it: the count, 256 colours, then zeros to a multiple of 4 bytes. Palette must be
// Usable.
std::vector<uint8_t> MipTexBytes(const TBspMipEntry& Entry, const TMipTexPalette& Palette);
