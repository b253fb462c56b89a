#pragma once

#include "bsp/BspMipEntry.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/ProgressMeter.h"

#include <QImage>

#include <cstdint>

// The picture of one sub-mip at its natural size: Width x Height palette indices from Pixels, in
// rows of Width bytes from the top, copied a row at a time into an indexed bitmap that owns a
// copy of Palette. Progress runs from 0 to Height - 1 while the rows are copied and is hidden
// afterwards. "Range check error" for a Height outside 1 to 65536 before Progress starts, for a
// Width outside it at the first row. Pixels must hold Width x Height bytes.
QImage DrawSubMipPicture(const uint8_t* Pixels, int32_t Width, int32_t Height, const TPalette* Palette,
                         TProgressMeter& Progress);

// Makes HoleIndex of an indexed picture transparent, as a "{" texture's holes are.
void ShowHoles(QImage& Indexed);

// Sub-mip SubMip of Entry as a file of Format holds it: its indices with Palette as colour table;
// in a PNG file of a "{" texture, with its holes transparent, so that editors show them.
QImage SubMipFilePicture(const TBspMipEntry& Entry, int SubMip, const TPalette* Palette, TPictureFormat Format);
