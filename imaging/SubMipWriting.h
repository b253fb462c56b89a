#pragma once

#include "bsp/BspMipEntry.h"
#include "imaging/Palette.h"

#include <QImage>

// Pictures into a texture's sub-mips without a window, the way the window's editing commands
// write them, but for LitOnly: the window keeps the full-bright indices a picture in the game
// palette gives, this turns them into their nearest lit ones too.

// Which palette entries a picture's colours may become.
enum class TPaletteEntries {
    All,
    // Only those the game lights, below FirstFullBright: a photo cannot glow in the dark.
    LitOnly,
};

// The game palette, or its first FirstFullBright entries; built already, safe from any thread.
const TPalette& PaletteOf(TPaletteEntries Entries);

// Writes Picture, which has the size of sub-mip SubMip (1 to 4) of Entry, into it as indices: a
// picture in the game palette keeps its indices, any other pixel becomes its exact nearest colour.
// With LitOnly, every pixel that would be full-bright becomes the nearest lit colour instead.
void WriteSubMipPicture(const QImage& Picture, const TBspMipEntry& Entry, int SubMip, TPaletteEntries Entries);

// Sub-mips 2 to 4 of Entry made again from sub-mip 1 with the window's resampling: the colours of
// 2 x 2 means, level from level, then each level to its nearest colours. "Range check error" for
// a texture whose size fails CanSampleSubMips.
void ResampleSubMips(const TBspMipEntry& Entry, TPaletteEntries Entries);
