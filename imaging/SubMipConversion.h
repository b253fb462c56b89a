#pragma once

#include "imaging/Palette.h"
#include "imaging/ProgressMeter.h"

#include <QImage>

#include <cstdint>

// Writes the indices of the top left CopyWidth x CopyHeight pixels of Picture to SubMip + y x
// Stride + x, as TPictureIndices gives them for Palette and Searched, with Progress over the
// rows. "Range check error", before anything is written, for a CopyHeight outside 1 to 65536. The
// sub-mip must hold at least CopyHeight rows of Stride bytes.
void WritePictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, uint8_t* SubMip, int32_t Stride,
                         const TPalette& Palette, TProgressMeter& Progress, const TPalette* Searched = nullptr);
