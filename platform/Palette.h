#pragma once

#include <QRgb>
#include <QVector>

#include <cstdint>

// A palette object: a list of colours that a bitmap draws its palette-relative colour values
// from. Whoever holds a palette owns it; bitmaps own the copy they are given.
class TPalette {
public:
    explicit TPalette(QVector<QRgb> Colors);

    int Count() const { return static_cast<int>(Entries.size()); }
    QRgb Entry(int Index) const { return Entries.at(Index); }
    const QVector<QRgb>& Colors() const { return Entries; }

private:
    QVector<QRgb> Entries;
};

// Colour values: red in the low byte, then green and blue. A value whose top byte is 1 names an
// entry of the palette of the surface drawn on instead: 16777216 + i is entry i.
using TColor = uint32_t;

constexpr TColor PaletteRelativeFlag = 0x01000000;

constexpr TColor PaletteIndexColor(int Index) { return PaletteRelativeFlag + static_cast<TColor>(Index); }
constexpr bool IsPaletteRelative(TColor Color) { return (Color >> 24) == 1; }
constexpr int PaletteIndexOf(TColor Color) { return static_cast<int>(Color & 0xFFFF); }
