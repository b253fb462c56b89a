/*
 * Backs a list of colours with nearest-colour tables built on demand, and converts such a list to
 * and from a texture's palette. Each distinct set of excluded entries gets one table, kept in a
 * cache that copies of a palette share under one lock. The conversions carry the full-brights
 * along with the colours, while a palette taken from a picture's colour table gets the default
 * ones.
 */
#include "imaging/Palette.h"

#include "core/CheckedMath.h"
#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"
#include "imaging/TexturePalettes.h"

#include <utility>

TPalette::TPalette(QVector<QRgb> Colors) : TPalette(std::move(Colors), LastEntries(PaletteSize - FirstFullBright)) {}

TPalette::TPalette(QVector<QRgb> Colors, TEntries FullBrights)
    : Entries(std::move(Colors)), FullBright(FullBrights), Nearest(std::make_shared<TSharedTables>()) {}

const TNearestColorTable& TPalette::NearestColors(TEntries Excluded) const {
    // A table needs at least one entry left, so with both entries of a two-colour palette excluded
    // the call falls back to excluding none. The bound of 256 keeps Index inside the bitset.
    for (int Index = 0; Index < Count() && Index < 256; ++Index)
        if (!Excluded[static_cast<size_t>(Index)])
            return NearestColorsExcluding(Excluded);
    return NearestColorsExcluding({});
}

const TNearestColorTable& TPalette::NearestColorsExcluding(TEntries Excluded) const {
    const std::lock_guard Lock(Nearest->Guard);
    // The first request for a set inserts a null pointer, filled below while the lock is held. The
    // set's text is the key because a bitset has no ordering for std::map.
    std::unique_ptr<const TNearestColorTable>& Table = Nearest->ByExcluded[Excluded.to_string()];
    if (!Table)
        Table = std::make_unique<const TNearestColorTable>(Entries, Excluded);
    // The reference outlives the lock: no table is replaced or removed while a copy of the palette
    // lives.
    return *Table;
}

// Declared beside the palette's table, which stays plain C++ for the programs without Qt.
const TPalette& TheGamePalette() {
    static const TPalette Built = [] {
        TPalette Made = PaletteObjectOf(GameTexturePalette());
        (void)Made.NearestColors();
        return Made;
    }();
    return Built;
}

TPalette PaletteObjectOf(const TTexturePalette& Palette) {
    QVector<QRgb> Colors;
    Colors.reserve(TTexturePalette::Colors);
    for (int Index = 0; Index < TTexturePalette::Colors; ++Index)
        Colors.append(qRgb(Palette.Red(Index), Palette.Green(Index), Palette.Blue(Index)));
    return TPalette(std::move(Colors), Palette.FullBright);
}

TTexturePalette TexturePaletteOf(const TPalette& Palette, std::string Name) {
    TTexturePalette Made;
    // Entries past the 256th are dropped.
    for (int Index = 0; Index < Palette.Count() && Index < TTexturePalette::Colors; ++Index) {
        const QRgb Color = Palette.Entry(Index);
        Made.Rgb[static_cast<size_t>(3 * Index)] = static_cast<uint8_t>(qRed(Color));
        Made.Rgb[static_cast<size_t>(3 * Index + 1)] = static_cast<uint8_t>(qGreen(Color));
        Made.Rgb[static_cast<size_t>(3 * Index + 2)] = static_cast<uint8_t>(qBlue(Color));
    }
    Made.FullBright = Palette.FullBrights();
    Made.Name = std::move(Name);
    return Made;
}

std::unique_ptr<TPalette> PaletteOfPicture(const QImage& Picture) {
    if (Picture.colorCount() == 0)
        return nullptr;
    return std::make_unique<TPalette>(Picture.colorTable());
}

std::unique_ptr<TPalette> ClonePalette(const TPalette* Palette) {
    if (Palette == nullptr || Palette->Count() == 0)
        return nullptr;
    rangeCheck(Palette->Count(), 0, 65535);
    return std::make_unique<TPalette>(*Palette);
}
