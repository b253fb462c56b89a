#pragma once

#include "bsp/BspMipEntry.h"

#include <cstdint>

// Reads every byte that a texture offers once it passed the inside-the-image check (or, from a MIP
// file, validation): its whole block and each sub-mip's bytes. The sum only keeps the reads from
// being optimised away.
uint64_t ReadEveryTextureByte(const TBspMipEntry& Entry);
