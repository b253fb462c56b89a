#pragma once

#include "bsp/TexturePalette.h"

#include <QImage>
#include <QRgb>
#include <QVector>

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TNearestColorTable;

// A palette object: a list of colours that a bitmap draws its palette-relative colour values
// from, and which of its entries the game draws full-bright. Whoever holds a palette owns it;
// bitmaps own the copy they are given. A copy shares the original's nearest-colour tables, so a
// palette copied for every bitmap builds each only once.
class TPalette {
public:
    using TEntries = std::bitset<256>;

    // Full-bright: the game's entries 224 to 255 unless told otherwise.
    explicit TPalette(QVector<QRgb> Colors);
    TPalette(QVector<QRgb> Colors, TEntries FullBright);

    int Count() const { return static_cast<int>(Entries.size()); }
    QRgb Entry(int Index) const { return Entries.at(Index); }
    const QVector<QRgb>& Colors() const { return Entries; }
    const TEntries& FullBrights() const { return FullBright; }
    bool IsFullBright(int Index) const { return Index >= 0 && Index < 256 && FullBright[static_cast<size_t>(Index)]; }

    // Finds the entry nearest to any colour: least squared RGB distance, the lowest index on
    // ties; with Excluded, never one of those (unless that leaves none, when all may be found).
    // Built at the first call for each set excluded, under a lock, so any thread may ask; for
    // palettes of 1 to 256 entries.
    const TNearestColorTable& NearestColors(TEntries Excluded = {}) const;

private:
    const TNearestColorTable& NearestColorsExcluding(TEntries Excluded) const;

    struct TSharedTables {
        std::mutex Guard;
        std::map<std::string, std::unique_ptr<const TNearestColorTable>> ByExcluded;
    };

    QVector<QRgb> Entries;
    TEntries FullBright;
    std::shared_ptr<TSharedTables> Nearest; // the entries never change, so copies may share them
};

// The game palette as a palette object, its nearest-colour table built already.
const TPalette& TheGamePalette();
// A texture's palette (TTexturePalette, the model's) as a palette object.
TPalette PaletteObjectOf(const TTexturePalette& Palette);
// A palette object's colours and full-brights as the model's palette, named Name.
TTexturePalette TexturePaletteOf(const TPalette& Palette, std::string Name);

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
