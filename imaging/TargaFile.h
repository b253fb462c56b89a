#pragma once

#include <QByteArray>
#include <QImage>

// TGA files, which Qt cannot write: the kinds texture pictures come in.
class TTargaFile {
public:
    // An 8-bit colour-mapped file (type 1, top row first) of an indexed picture, its colour table
    // as a map of 24-bit entries, so indices survive; any other picture as 32-bit true colour.
    static QByteArray Encode(const QImage& Picture);

    // Reads colour-mapped (8-bit indices, 15-, 16-, 24- or 32-bit map entries), true-colour (15,
    // 16, 24 or 32 bits) and grey (8 bits) files, plain or run-length encoded, in any of the four
    // orientations. A colour-mapped file gives an Indexed8 picture with its map as colour table.
    // Raises "Not a valid TGA file: ..." with what is wrong for anything else, and never reads
    // outside Bytes.
    static QImage Decode(const QByteArray& Bytes);
};
