// gralith_remap IN.bmp OUT.bmp: a picture file to an 8-bit BMP in the game palette, by the
// window's own conversion (every pixel to the entry of its nearest palette colour), as one whole
// process for timing against other programs that do the same. Like them it writes the file
// plainly; the window's export also flushes it to disk, which gralith_bench_editing times. The
// rows are shared out between the processor's cores.

#include "imaging/BitmapFile.h"
#include "imaging/GamePalette.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureIndices.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TPalette GamePaletteColors() {
    QVector<QRgb> Colors;
    for (const TRgb& Entry : GamePalette())
        Colors.append(qRgb(Entry.Red, Entry.Green, Entry.Blue));
    return TPalette(Colors);
}

QImage Remapped(const QImage& Picture, const TPalette& Palette) {
    QImage Indexed(Picture.size(), QImage::Format_Indexed8);
    Indexed.setColorTable(Palette.Colors());
    const TPictureIndices Indices(Picture, Picture.width(), Picture.height(), Palette);
    uchar* const Rows = Indexed.bits(); // taken once: each call of scanLine may touch the image's state
    const qsizetype RowBytes = Indexed.bytesPerLine();
    const int Bands = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> Workers;
    for (int Band = 0; Band < Bands; ++Band)
        Workers.emplace_back([&, Band] {
            for (int Row = Band; Row < Picture.height(); Row += Bands)
                Indices.WriteRow(Row, Rows + Row * RowBytes);
        });
    for (std::thread& Worker : Workers)
        Worker.join();
    return Indexed;
}

void WriteFile(const char* FileName, const QByteArray& Bytes) {
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    File.write(Bytes.constData(), Bytes.size());
    if (!File.flush())
        throw std::runtime_error(std::string("cannot write ") + FileName);
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 3) {
        std::fprintf(stderr, "usage: %s IN.bmp OUT.bmp\n", Arguments[0]);
        return 2;
    }
    try {
        QCoreApplication::setLibraryPaths({}); // BMP is built in: no image format plugin to load
        const TPalette Palette = GamePaletteColors();
        WriteFile(Arguments[2],
                  TBitmapFile::Encode(Remapped(TPictureFile::Load(Arguments[1], TPictureFormat::Bmp), Palette)));
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s: %s\n", Arguments[0], Error.what());
        return 1;
    }
}
