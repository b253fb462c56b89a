#include "imaging/NewPalette.h"

#include "bsp/TextureKind.h"
#include "core/Exception.h"
#include "imaging/ImportRules.h"

#include <libimagequant.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

constexpr QRgb ColorBits = 0x00FFFFFF;

struct TAttrFreer {
    void operator()(liq_attr* Attr) const { liq_attr_destroy(Attr); }
};
struct TImageFreer {
    void operator()(liq_image* Image) const { liq_image_destroy(Image); }
};
struct TResultFreer {
    void operator()(liq_result* Result) const { liq_result_destroy(Result); }
};

// The opaque colours of Pixels (with Holes; all of them without) in the order they first appear,
// row by row; none when there are more than Most.
std::optional<std::vector<QRgb>> FewColors(const QImage& Pixels, bool Holes, int Most) {
    std::vector<QRgb> Colors;
    std::unordered_set<QRgb> Seen;
    for (int32_t Row = 0; Row < Pixels.height(); ++Row) {
        const auto* Line = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Row));
        for (int32_t Column = 0; Column < Pixels.width(); ++Column) {
            if (Holes && qAlpha(Line[Column]) < OpaqueAlpha)
                continue;
            if (Seen.insert(Line[Column] & ColorBits).second)
                Colors.push_back(Line[Column] & ColorBits);
            if (static_cast<int>(Colors.size()) > Most)
                return std::nullopt;
        }
    }
    return Colors;
}

// Pixels, every Step-th of every Step-th row: a palette of 256 colours is made as well from a
// texture's 4096 pixels as from all of them.
QImage Sampled(const QImage& Pixels) {
    constexpr int64_t Enough = 4096;
    int Step = 1;
    while (int64_t{Pixels.width() / (Step * 2)} * (Pixels.height() / (Step * 2)) >= Enough)
        Step *= 2;
    if (Step == 1)
        return Pixels;
    QImage Few(Pixels.width() / Step, Pixels.height() / Step, Pixels.format());
    for (int Y = 0; Y < Few.height(); ++Y) {
        const auto* From = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y * Step));
        auto* To = reinterpret_cast<QRgb*>(Few.scanLine(Y));
        for (int X = 0; X < Few.width(); ++X)
            To[X] = From[X * Step];
    }
    return Few;
}

// The opaque colours of the palette libimagequant makes for Pixels, at most Most of them; with
// Holes, the transparent pixels have no say.
std::vector<QRgb> QuantizedColors(const QImage& Pixels, bool Holes, int Most) {
    // Red, green, blue and alpha bytes, rows back to back; without holes every pixel opaque.
    const QImage Sample = Sampled(Pixels);
    const QImage Rgba =
        (Holes ? Sample : Sample.convertToFormat(QImage::Format_RGB32)).convertToFormat(QImage::Format_RGBA8888);
    const std::unique_ptr<liq_attr, TAttrFreer> Attr(liq_attr_create());
    // Its fastest speed: a texture is small, and the palette is searched exactly afterwards.
    if (!Attr || liq_set_max_colors(Attr.get(), Most) != LIQ_OK || liq_set_speed(Attr.get(), 10) != LIQ_OK)
        throw Exception("the quantising library could not be set up");
    const std::unique_ptr<liq_image, TImageFreer> Image(
        liq_image_create_rgba(Attr.get(), Rgba.constBits(), Rgba.width(), Rgba.height(), 0));
    liq_result* Made = nullptr;
    if (!Image || liq_image_quantize(Image.get(), Attr.get(), &Made) != LIQ_OK)
        throw Exception("the quantising library could not make a palette for the picture");
    const std::unique_ptr<liq_result, TResultFreer> Result(Made);
    const liq_palette* Palette = liq_get_palette(Result.get());
    std::vector<QRgb> Colors;
    for (unsigned Index = 0; Index < Palette->count; ++Index)
        if (Palette->entries[Index].a >= OpaqueAlpha)
            Colors.push_back(qRgb(Palette->entries[Index].r, Palette->entries[Index].g, Palette->entries[Index].b));
    return Colors;
}

// An indexed picture's table, when it can be the palette as it is: no more entries than a palette
// has. With holes, its index 255 stays the hole, as in any picture that holds a palette's
// indices, and its transparent entries' pixels become holes all the same.
bool TableServes(const QImage& Picture) {
    return Picture.format() == QImage::Format_Indexed8 && Picture.colorCount() <= TTexturePalette::Colors;
}

} // namespace

TTexturePalette NewPaletteFor(const QImage& Picture, int32_t Width, int32_t Height, bool Holes) {
    const int Most = Holes ? HoleIndex : TTexturePalette::Colors;
    std::vector<QRgb> Colors;
    QRgb Hole = qRgb(0, 0, 255);
    if (TableServes(Picture)) {
        const QList<QRgb> Table = Picture.colorTable();
        Colors.assign(Table.begin(), Table.end());
        if (Table.size() > HoleIndex) // the hole keeps the colour it has
            Hole = Table[HoleIndex];
    } else {
        // ARGB32, whose rows a quantising library may read: its width is its stride in pixels.
        const QImage Pixels = Picture.copy(0, 0, Width, Height).convertToFormat(QImage::Format_ARGB32);
        std::optional<std::vector<QRgb>> Few = FewColors(Pixels, Holes, Most);
        Colors = Few ? std::move(*Few) : QuantizedColors(Pixels, Holes, Most);
    }
    TTexturePalette Palette;
    for (size_t Index = 0; Index < Colors.size() && Index < static_cast<size_t>(Most); ++Index) {
        Palette.Rgb[3 * Index] = static_cast<uint8_t>(qRed(Colors[Index]));
        Palette.Rgb[3 * Index + 1] = static_cast<uint8_t>(qGreen(Colors[Index]));
        Palette.Rgb[3 * Index + 2] = static_cast<uint8_t>(qBlue(Colors[Index]));
    }
    if (Holes) {
        Palette.Rgb[3 * HoleIndex] = static_cast<uint8_t>(qRed(Hole));
        Palette.Rgb[3 * HoleIndex + 1] = static_cast<uint8_t>(qGreen(Hole));
        Palette.Rgb[3 * HoleIndex + 2] = static_cast<uint8_t>(qBlue(Hole));
    }
    Palette.Own = true;
    Palette.Name = OwnPaletteName;
    return Palette;
}
