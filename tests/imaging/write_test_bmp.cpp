// Exports the picture check_bmp_with_pillow.py expects through the program's own BMP writer: 38 x
// 22 (rows that need padding), index (7 X + 13 Y) mod 256 at (X, Y), the game palette as its
// colour table.
// Usage: write_test_bmp FILE.bmp

#include "core/Exception.h"
#include "imaging/GamePalette.h"
#include "imaging/PictureFile.h"

#include <cstdio>

namespace {

QImage TestPicture() {
    QImage Picture(38, 22, QImage::Format_Indexed8);
    QList<QRgb> Table;
    for (const TRgb& Color : GamePalette())
        Table.push_back(qRgb(Color.Red, Color.Green, Color.Blue));
    Picture.setColorTable(Table);
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Picture.scanLine(Y)[X] = static_cast<uchar>((7 * X + 13 * Y) % 256);
    return Picture;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.bmp\n", argv[0]);
        return 2;
    }
    try {
        TPictureFile::Save(argv[1], TestPicture(), TPictureFormat::Bmp);
    } catch (const Exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}
