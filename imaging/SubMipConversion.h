#pragma once

#include "imaging/ImportRules.h"
#include "imaging/Palette.h"
#include "imaging/ProgressMeter.h"

#include <QImage>

#include <cstdint>

// What importing a picture found that the caller should tell.
struct TPictureImport {
    // Transparent pixels given their colours, in a texture without holes.
    int64_t DroppedAlpha = 0;
};

// The one way a picture becomes a sub-mip's indices, in the window and in replace: writes the
// indices of the top left CopyWidth x CopyHeight pixels of Picture to SubMip + y x Stride + x,
// with Progress over the rows. A picture whose colour table is Palette (the texture's) keeps
// its indices; any other pixel becomes its nearest colour among the entries Rules allow; with
// Rules' holes, a transparent pixel becomes the hole. "Range check error", before anything is
// written, for a CopyHeight outside 1 to 65536. The sub-mip must hold at least CopyHeight rows of
// Stride bytes.
TPictureImport WritePictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, uint8_t* SubMip,
                                   int32_t Stride, const TPalette& Palette, const TImportRules& Rules,
                                   TProgressMeter& Progress);
