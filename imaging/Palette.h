#pragma once

#include <QImage>
#include <QRgb>
#include <QVector>

#include <cstdint>
#include <memory>

class TNearestColorTable;

// A palette object: a list of colours that a bitmap draws its palette-relative colour values
// from. Whoever holds a palette owns it; bitmaps own the copy they are given. A copy shares the
// original's nearest-colour table, so a palette copied for every bitmap builds it only once.
class TPalette {
public:
    explicit TPalette(QVector<QRgb> Colors);

    int Count() const { return static_cast<int>(Entries.size()); }
    QRgb Entry(int Index) const { return Entries.at(Index); }
    const QVector<QRgb>& Colors() const { return Entries; }

    // Finds the entry nearest to any colour: least squared RGB distance, the lowest index on
    // ties. Built at the first call; for palettes of 1 to 256 entries.
    const TNearestColorTable& NearestColors() const;

private:
    struct TSharedTable {
        std::unique_ptr<const TNearestColorTable> Table;
    };

    QVector<QRgb> Entries;
    std::shared_ptr<TSharedTable> Nearest; // the entries never change, so copies may share it
};

// The game palette as a palette object, its nearest-colour table built already, so that any
// thread may read it.
const TPalette& TheGamePalette();

// The palette of Picture's colour table; null for a picture without one.
std::unique_ptr<TPalette> PaletteOfPicture(const QImage& Picture);
// A new palette with the entries of Palette, owned by the caller; null for none or an empty one.
// "Range check error" for more entries than a palette counts in 16 bits.
std::unique_ptr<TPalette> ClonePalette(const TPalette* Palette);

// Colour values: red in the low byte, then green and blue. A value whose top byte is 1 names an
// entry of the palette of the surface drawn on instead: 16777216 + i is entry i.
using TColor = uint32_t;

constexpr TColor PaletteRelativeFlag = 0x01000000;

constexpr TColor PaletteIndexColor(int Index) { return PaletteRelativeFlag + static_cast<TColor>(Index); }
constexpr bool IsPaletteRelative(TColor Color) { return (Color >> 24) == 1; }
constexpr int PaletteIndexOf(TColor Color) { return static_cast<int>(Color & 0xFFFF); }
