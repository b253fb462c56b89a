// gralith_bench_pictures KIND SIZE OUT: the pictures the remapping comparison feeds every
// program. KIND photo is a photo-like truecolour picture (smooth shapes, soft edges, grain),
// random is uniformly random colours; both are 24-bit BMP files, the same for the same SIZE.
// KIND palette writes the game palette's 256 colours as a 16 x 16 picture, in the format OUT's
// extension names (png, ppm), for programs that take a palette as a picture.

#include "imaging/GamePalette.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

int Channel(double Value) { return static_cast<int>(std::lround(std::fmin(255.0, std::fmax(0.0, Value)))); }

// Soft light over a few overlapping blobs, a sky-like gradient and film grain.
QImage PhotoLike(int Size) {
    QImage Picture(Size, Size, QImage::Format_RGB32);
    std::mt19937 Random(1234);
    std::normal_distribution<double> Grain(0.0, 6.0);
    const double Scale = 1.0 / Size;
    for (int Y = 0; Y < Size; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
        for (int X = 0; X < Size; ++X) {
            const double U = X * Scale;
            const double V = Y * Scale;
            const double Sky = 1.0 - V;
            const double Blob = std::exp(-((U - 0.3) * (U - 0.3) + (V - 0.6) * (V - 0.6)) * 18.0);
            const double Leaves = 0.5 + 0.5 * std::sin(U * 23.0 + std::sin(V * 17.0) * 2.0);
            const double Stone = 0.5 + 0.5 * std::sin((U + V) * 41.0) * std::cos(V * 9.0);
            const double R = 40 + 150 * Blob + 60 * Stone * (1 - Blob) + 30 * Sky + Grain(Random);
            const double G = 50 + 90 * Leaves * (1 - Blob) + 70 * Blob + 40 * Sky + Grain(Random);
            const double B = 30 + 170 * Sky * (1 - Blob) + 20 * Stone + Grain(Random);
            Row[X] = qRgb(Channel(R), Channel(G), Channel(B));
        }
    }
    return Picture;
}

QImage RandomColors(int Size) {
    QImage Picture(Size, Size, QImage::Format_RGB32);
    std::mt19937 Random(99);
    for (int Y = 0; Y < Size; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
        for (int X = 0; X < Size; ++X)
            Row[X] = 0xFF000000u | (Random() & 0xFFFFFFu);
    }
    return Picture;
}

QImage PaletteColors() {
    QImage Picture(16, 16, QImage::Format_RGB32);
    for (int Index = 0; Index < 256; ++Index) {
        const TRgb& Entry = GamePalette()[static_cast<size_t>(Index)];
        Picture.setPixel(Index % 16, Index / 16, qRgb(Entry.Red, Entry.Green, Entry.Blue));
    }
    return Picture;
}

QImage PictureOf(const std::string& Kind, int Size) {
    if (Kind == "photo")
        return PhotoLike(Size);
    if (Kind == "random")
        return RandomColors(Size);
    if (Kind == "palette")
        return PaletteColors();
    return {};
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 4) {
        std::fprintf(stderr, "usage: %s photo|random|palette SIZE OUT\n", Arguments[0]);
        return 2;
    }
    const QImage Picture = PictureOf(Arguments[1], std::atoi(Arguments[2]));
    const std::string Out = Arguments[3];
    const bool Saved =
        !Picture.isNull() &&
        (Out.ends_with(".bmp") ? Picture.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(Out), "BMP")
                               : Picture.save(QString::fromStdString(Out)));
    if (!Saved) {
        std::fprintf(stderr, "%s: could not write %s\n", Arguments[0], Arguments[3]);
        return 1;
    }
    return 0;
}
