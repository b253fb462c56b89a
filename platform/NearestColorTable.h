#pragma once

#include <QRgb>
#include <QVector>

#include <cstdint>

// The exact nearest colour among a fixed list of 1 to 256 colours: the entry of least squared RGB
// distance, the lowest index among equally near ones; alpha plays no part. Built once per list;
// a lookup then weighs only the few entries that can be nearest somewhere in the small cell of
// RGB space its colour falls in, instead of all of them.
class TNearestColorTable {
public:
    explicit TNearestColorTable(const QVector<QRgb>& Colors);

    uint8_t NearestIndex(QRgb Color) const;
};
