#pragma once

#include "imaging/Palette.h"

#include <QImage>

#include <array>
#include <cstdint>

class TNearestColorTable;

// True when every entry of Picture's colour table is Palette's entry of the same index, so that
// its pixels already are palette indices.
bool HoldsPaletteIndices(const QImage& Picture, const TPalette& Palette);

// The palette indices of the top left CopyWidth columns of a picture, a row at a time. A picture
// that holds Palette's indices gives them as they are; every other pixel gets the entry of its
// colour's nearest colour in Searched, all of Palette unless given (all but its full-bright
// entries, say). With Holes, a pixel of alpha below OpaqueAlpha gives HoleIndex instead,
// whichever kind the picture is. Picture must be at least CopyWidth x CopyHeight; the palette and
// the table must outlive this object.
class TPictureIndices {
public:
    TPictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, const TPalette& Palette,
                    const TNearestColorTable* Searched = nullptr, bool Holes = false);

    // Writes the CopyWidth indices of row Row (below CopyHeight) to Indices.
    void WriteRow(int32_t Row, uint8_t* Indices) const;
    // How many pixels of the copy region have an alpha below OpaqueAlpha.
    int64_t TransparentPixels() const { return Transparent; }

private:
    void CountTransparentPixels(int32_t CopyHeight);
    void MakeHolesOfTransparentEntries();

    QImage Pixels; // the picture's indices, or its region as 32-bit RGB, with alpha if it has any
    int32_t Width;
    const TNearestColorTable* Nearest; // null when the pixels are indices already
    bool Holes;
    bool IndicesChange = false; // the picture's indices go through Changed
    std::array<uint8_t, 256> Changed{};
    int64_t Transparent = 0;
};
