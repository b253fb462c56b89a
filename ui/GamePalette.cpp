#include "ui/GamePalette.h"

#include "bsp/CheckedMath.h"
#include "bsp/RunErrors.h"

QImage LoadGamePalettePicture() {
    Q_INIT_RESOURCE(Vornic); // the resources live in a static library, so they are registered by hand
    QImage Picture(QStringLiteral(":/GamePalette.bmp"));
    if (Picture.isNull() || Picture.colorCount() != 256)
        throw Exception("The game palette is missing from the program's resources");
    return Picture;
}

std::unique_ptr<TPalette> PaletteOfPicture(const QImage& Picture) {
    if (Picture.colorCount() == 0)
        return nullptr;
    return std::make_unique<TPalette>(Picture.colorTable());
}

std::unique_ptr<TPalette> ClonePalette(const TPalette* Palette) {
    if (Palette == nullptr || Palette->Count() == 0)
        return nullptr;
    rangeCheck(Palette->Count(), 0, 65535); // a palette counts its entries in 16 bits
    return std::make_unique<TPalette>(*Palette);
}
