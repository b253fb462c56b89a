#pragma once

#include "imaging/Palette.h"

#include <QImage>

#include <cstdint>

class TNearestColorTable;

// True when every entry of Picture's colour table is Palette's entry of the same index, so that
// its pixels already are palette indices.
bool HoldsPaletteIndices(const QImage& Picture, const TPalette& Palette);

// The palette indices of the top left CopyWidth columns of a picture, a row at a time. A picture
// that holds Palette's indices gives them as they are; every other pixel gets the entry of its
// colour's nearest colour in Searched, Palette itself unless given (the first entries of Palette,
// say, to keep full-bright ones out). Picture must be at least CopyWidth x CopyHeight; the
// palettes must outlive this object.
class TPictureIndices {
public:
    TPictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, const TPalette& Palette,
                    const TPalette* Searched = nullptr);

    // Writes the CopyWidth indices of row Row (below CopyHeight) to Indices.
    void WriteRow(int32_t Row, uint8_t* Indices) const;

private:
    QImage Pixels; // the picture's indices, or its region as 32-bit RGB
    int32_t Width;
    const TNearestColorTable* Nearest; // null when the pixels are indices already
};
