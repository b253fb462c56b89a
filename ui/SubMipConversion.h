#pragma once

#include "platform/Palette.h"
#include "platform/ProgressBar.h"

#include <QImage>

#include <cstdint>

// True when every entry of Picture's colour table is Palette's entry of the same index, so that
// its pixels already are palette indices.
bool HoldsPaletteIndices(const QImage& Picture, const TPalette& Palette);

// Writes the palette index of each pixel of the top left CopyWidth x CopyHeight pixels of Picture
// to SubMip + y x Stride + x. A picture that holds Palette's indices gives them as they are;
// every other pixel gets the entry of its colour's nearest palette colour. Progress runs over the
// rows. "Range check error", before anything is written, for a CopyHeight outside 1 to 65536.
// Picture must be at least CopyWidth x CopyHeight, the sub-mip at least CopyHeight rows of Stride.
void WritePictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, uint8_t* SubMip, int32_t Stride,
                         const TPalette& Palette, TProgressBar& Progress);
