#pragma once

#include "bsp/BspMipEntry.h"

#include <cstdint>

// Reads every byte that a texture offers once it passed the inside-the-image check (or, from a MIP
// file, validation): its whole block and each sub-mip's bytes. The sum only keeps the reads from
// being optimised away.
uint64_t ReadEveryTextureByte(const TBspMipEntry& Entry);

// Reads every byte of the four sub-mips, as many as the model counts for each, and nothing else:
// all that the command line's readers promise once a texture's texels lie inside its lump, whose
// size-rule block may reach past it.
uint64_t ReadEverySubMipByte(const TBspMipEntry& Entry);
