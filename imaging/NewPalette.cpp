#include "imaging/NewPalette.h"

#include "bsp/TextureKind.h"
#include "core/Exception.h"
#include "imaging/ImportRules.h"

#include <libimagequant.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr QRgb ColorBits = 0x00FFFFFF;

struct TAttrFreer {
    void operator()(liq_attr* Attr) const { liq_attr_destroy(Attr); }
};
struct THistogramFreer {
    void operator()(liq_histogram* Histogram) const { liq_histogram_destroy(Histogram); }
};
struct TResultFreer {
    void operator()(liq_result* Result) const { liq_result_destroy(Result); }
};

// The opaque colours of the region (with Holes; all of them without) and how often each appears,
// in the order they first appear.
struct TColorCounts {
    std::vector<QRgb> Colors;
    std::vector<uint32_t> Counts;

    void Add(QRgb Color, std::unordered_map<QRgb, size_t>& Seen) {
        const auto [Found, New] = Seen.emplace(Color, Colors.size());
        if (New) {
            Colors.push_back(Color);
            Counts.push_back(0);
        }
        ++Counts[Found->second];
    }
};

TColorCounts CountColors(const QImage& Picture, int32_t Width, int32_t Height, bool Holes) {
    const QImage Pixels = Picture.copy(0, 0, Width, Height).convertToFormat(QImage::Format_ARGB32);
    TColorCounts Counted;
    std::unordered_map<QRgb, size_t> Seen;
    for (int32_t Row = 0; Row < Height; ++Row) {
        const auto* Line = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Row));
        for (int32_t Column = 0; Column < Width; ++Column)
            if (!Holes || qAlpha(Line[Column]) >= OpaqueAlpha)
                Counted.Add(Line[Column] & ColorBits, Seen);
    }
    return Counted;
}

// The palette libimagequant makes of Counted's colours, at most Most of them.
std::vector<QRgb> QuantizedColors(const TColorCounts& Counted, int Most) {
    const std::unique_ptr<liq_attr, TAttrFreer> Attr(liq_attr_create());
    if (!Attr || liq_set_max_colors(Attr.get(), Most) != LIQ_OK)
        throw Exception("the quantising library could not be set up");
    const std::unique_ptr<liq_histogram, THistogramFreer> Histogram(liq_histogram_create(Attr.get()));
    std::vector<liq_histogram_entry> Entries;
    Entries.reserve(Counted.Colors.size());
    for (size_t Index = 0; Index < Counted.Colors.size(); ++Index) {
        const QRgb Color = Counted.Colors[Index];
        Entries.push_back({{static_cast<unsigned char>(qRed(Color)), static_cast<unsigned char>(qGreen(Color)),
                            static_cast<unsigned char>(qBlue(Color)), 255},
                           Counted.Counts[Index]});
    }
    liq_result* Made = nullptr;
    if (!Histogram ||
        liq_histogram_add_colors(Histogram.get(), Attr.get(), Entries.data(), static_cast<int>(Entries.size()), 0) !=
            LIQ_OK ||
        liq_histogram_quantize(Histogram.get(), Attr.get(), &Made) != LIQ_OK)
        throw Exception("the quantising library could not make a palette for the picture");
    const std::unique_ptr<liq_result, TResultFreer> Result(Made);
    const liq_palette* Palette = liq_get_palette(Result.get());
    std::vector<QRgb> Colors;
    for (unsigned Index = 0; Index < Palette->count; ++Index)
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
        const TColorCounts Counted = CountColors(Picture, Width, Height, Holes);
        Colors = static_cast<int>(Counted.Colors.size()) <= Most ? Counted.Colors : QuantizedColors(Counted, Most);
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
