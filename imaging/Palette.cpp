#include "imaging/Palette.h"

#include "core/CheckedMath.h"
#include "imaging/NearestColorTable.h"

#include <utility>

TPalette::TPalette(QVector<QRgb> Colors) : Entries(std::move(Colors)), Nearest(std::make_shared<TSharedTable>()) {}

const TNearestColorTable& TPalette::NearestColors() const {
    if (!Nearest->Table)
        Nearest->Table = std::make_unique<const TNearestColorTable>(Entries);
    return *Nearest->Table;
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
