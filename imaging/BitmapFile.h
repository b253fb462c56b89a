#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// BMP files as pictures, the way the window reads and writes them.
class TBitmapFile {
public:
    // Reads a BMP file of any common kind: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8,
    // bit fields, bottom-up and top-down. Pixels that an RLE file skips get the colour of its
    // colour table's entry 0, so every pixel is defined. A file with a colour table gives an
    // Indexed8 picture; a table too short for its indices grows with opaque black. Raises the
    // input/output error of a file that cannot be read, and "Not a valid BMP file." for bytes
    // that are not such a picture.
    static QImage Load(const std::string& FileName);
    static QImage Decode(const QByteArray& Bytes);

    // Replaces FileName safely with Picture as BMP: an indexed picture as 8 bits per pixel with a
    // 256-entry colour table (its own, padded with black), any other as 24 bits per pixel.
    static void Save(const std::string& FileName, const QImage& Picture);
    // The bytes Save writes.
    static QByteArray Encode(const QImage& Picture);
};
