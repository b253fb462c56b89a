// gralith_remap_check IN OUT: how many pixels of OUT are not a game palette colour at the least
// squared RGB distance from IN's pixel at the same place (a colour off the palette counts too). Prints "off COUNT of
// TOTAL"; the exit status is 0 when the sizes match, whatever the count.

#include "imaging/GamePalette.h"

#include <QImage>

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace {

TRgb RgbOf(QRgb Color) { return {qRed(Color), qGreen(Color), qBlue(Color)}; }

// The least distance from Color to the palette, by a plain scan, remembered per colour.
class TLeastDistance {
public:
    int32_t Of(QRgb Color) {
        const QRgb Key = Color & 0xFFFFFFu;
        const auto Found = Known.find(Key);
        if (Found != Known.end())
            return Found->second;
        const TRgb Rgb = RgbOf(Color);
        const int32_t Least = SquaredDistance(Rgb, GamePalette()[NearestPaletteIndex(Rgb, PaletteSize)]);
        Known.emplace(Key, Least);
        return Least;
    }

private:
    std::unordered_map<QRgb, int32_t> Known;
};

bool IsPaletteColor(QRgb Color) {
    static const std::unordered_set<QRgb> Colors = [] {
        std::unordered_set<QRgb> All;
        for (const TRgb& Entry : GamePalette())
            All.insert(qRgb(Entry.Red, Entry.Green, Entry.Blue) & 0xFFFFFFu);
        return All;
    }();
    return Colors.count(Color & 0xFFFFFFu) != 0;
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", Arguments[0]);
        return 2;
    }
    const QImage In = QImage(QString::fromLocal8Bit(Arguments[1])).convertToFormat(QImage::Format_RGB32);
    const QImage Out = QImage(QString::fromLocal8Bit(Arguments[2])).convertToFormat(QImage::Format_RGB32);
    if (In.isNull() || In.size() != Out.size()) {
        std::fprintf(stderr, "%s: %s and %s are not pictures of one size\n", Arguments[0], Arguments[1], Arguments[2]);
        return 1;
    }
    TLeastDistance Least;
    long long Off = 0;
    for (int Y = 0; Y < In.height(); ++Y) {
        const auto* InRow = reinterpret_cast<const QRgb*>(In.constScanLine(Y));
        const auto* OutRow = reinterpret_cast<const QRgb*>(Out.constScanLine(Y));
        for (int X = 0; X < In.width(); ++X)
            if (!IsPaletteColor(OutRow[X]) || SquaredDistance(RgbOf(InRow[X]), RgbOf(OutRow[X])) > Least.Of(InRow[X]))
                ++Off;
    }
    std::printf("off %lld of %lld\n", Off, static_cast<long long>(In.width()) * In.height());
    return 0;
}
