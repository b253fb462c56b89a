#include "ui/GamePalettePicture.h"

#include "core/Exception.h"

QImage LoadGamePalettePicture() {
    Q_INIT_RESOURCE(Vornic); // the resources live in a static library, so they are registered by hand
    QImage Picture(QStringLiteral(":/GamePalette.bmp"));
    if (Picture.isNull() || Picture.colorCount() != 256)
        throw Exception("The game palette is missing from the program's resources");
    return Picture;
}
