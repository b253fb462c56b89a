/*
 * Builds palettes from colour lists, pictures or other palettes, and makes the nearest-colour
 * table on first demand. The table sits in a holder created with the palette and shared by its
 * copies, so a table built through one of them serves them all.
 */
#include "imaging/Palette.h"

#include "core/CheckedMath.h"
#include "imaging/GamePalette.h"
#include "imaging/NearestColorTable.h"

#include <utility>

TPalette::TPalette(QVector<QRgb> Colors) : Entries(std::move(Colors)), Nearest(std::make_shared<TSharedTable>()) {}

const TNearestColorTable& TPalette::NearestColors() const {
    if (!Nearest->Table)
        Nearest->Table = std::make_unique<const TNearestColorTable>(Entries);
    return *Nearest->Table;
}

// Declared beside the palette's table, which stays plain C++ for the programs without Qt.
const TPalette& TheGamePalette() {
    static const TPalette Built = [] {
        QVector<QRgb> Colors;
        for (const TRgb& Entry : GamePalette())
            Colors.append(qRgb(Entry.Red, Entry.Green, Entry.Blue));
        // The table is built before the static is ready for use: NearestColors takes no lock, so
        // two threads making its first call together would race.
        TPalette Made(Colors);
        (void)Made.NearestColors();
        return Made;
    }();
    return Built;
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
