#pragma once

#include <QByteArray>
#include <QImage>

// BMP files as pictures, the way the window reads and writes them; TPictureFile reads and writes
// the files.
class TBitmapFile {
public:
    // The picture of a BMP file of any common kind (see TBmpHeaders): 1, 4, 8, 16, 24 and 32 bits per
    // pixel, RLE4 and RLE8, bit fields, bottom-up and top-down. Channels of fewer than 8 bits are
    // widened to the full range. Pixels that an RLE file skips get the colour of its colour
    // table's entry 0, so every pixel is defined. A file with a colour table gives an Indexed8
    // picture; a table too short for its indices grows with opaque black. Any other picture is
    // RGB32, or ARGB32 when it has an alpha mask. For bytes that are not such a picture an error
    // that says why: "Not a valid BMP file." where they do not begin as a BMP file does.
    static QImage Decode(const QByteArray& Bytes);

    // Picture as a BMP file: an indexed picture as 8 bits per pixel with a 256-entry colour table
    // (its own, padded with black), any other as 24 bits per pixel.
    static QByteArray Encode(const QImage& Picture);
};
