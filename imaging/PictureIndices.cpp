#include "imaging/PictureIndices.h"

#include "bsp/TextureKind.h"
#include "imaging/ImportRules.h"
#include "imaging/NearestColorTable.h"

#include <array>
#include <cstring>

namespace {

constexpr QRgb ColorBits = 0x00FFFFFF;
constexpr QRgb NoColor = 0xFF000000; // no colour without its alpha bits

// The colours a thread last looked up in one table, and what it found. Pictures of textures hold
// few colours many times over, so most searches are spared; one per thread, since rows may be
// written from any thread at once.
class TRecentColors {
public:
    void Use(const TNearestColorTable& Table) {
        Nearest = &Table;
        if (Table.Identity() == Remembered)
            return;
        Remembered = Table.Identity();
        Seen.fill(NoColor);
    }

    uint8_t NearestIndex(QRgb Color) {
        const size_t Slot = (Color ^ Color >> 12 ^ Color >> 20) % Size;
        if (Seen[Slot] != Color) {
            Seen[Slot] = Color;
            Found[Slot] = Nearest->NearestIndex(Color);
        }
        return Found[Slot];
    }

private:
    static constexpr size_t Size = 4096;

    const TNearestColorTable* Nearest = nullptr;
    uint64_t Remembered = 0; // the identity of the table the colours were looked up in
    std::array<QRgb, Size> Seen{};
    std::array<uint8_t, Size> Found{};
};

TRecentColors& RecentColorsOf(const TNearestColorTable& Table) {
    thread_local TRecentColors Recent;
    Recent.Use(Table);
    return Recent;
}

// The pixels a search reads: the picture itself when its format is already 32-bit RGB, with its
// alpha as it is (not premultiplied) when it has any.
QImage RgbPixelsOf(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight) {
    const QImage::Format Wanted = Picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (Picture.format() == Wanted)
        return Picture;
    return Picture.copy(0, 0, CopyWidth, CopyHeight).convertToFormat(Wanted);
}

bool IsTransparent(QRgb Color) { return qAlpha(Color) < OpaqueAlpha; }

} // namespace

bool HoldsPaletteIndices(const QImage& Picture, const TPalette& Palette) {
    if (Picture.format() != QImage::Format_Indexed8 || Picture.colorCount() > Palette.Count())
        return false;
    const QList<QRgb> Table = Picture.colorTable();
    for (int Index = 0; Index < Table.size(); ++Index)
        if ((Table[Index] & ColorBits) != (Palette.Entry(Index) & ColorBits))
            return false;
    return true;
}

TPictureIndices::TPictureIndices(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight, const TPalette& Palette,
                                 const TNearestColorTable* Searched, bool WithHoles)
    : Width(CopyWidth), Nearest(nullptr), Holes(WithHoles) {
    if (CopyWidth <= 0 || CopyHeight <= 0)
        return;
    if (HoldsPaletteIndices(Picture, Palette)) {
        Pixels = Picture;
        MakeHolesOfTransparentEntries();
    } else {
        Pixels = RgbPixelsOf(Picture, CopyWidth, CopyHeight);
        Nearest = Searched != nullptr ? Searched : &Palette.NearestColors();
    }
    if (Pixels.hasAlphaChannel())
        CountTransparentPixels(CopyHeight);
}

// The entries of a colour table that are transparent give holes, the others themselves.
void TPictureIndices::MakeHolesOfTransparentEntries() {
    if (!Holes || !Pixels.hasAlphaChannel())
        return;
    IndicesChange = true;
    for (size_t Index = 0; Index < Changed.size(); ++Index)
        Changed[Index] = static_cast<uint8_t>(Index);
    const QList<QRgb> Table = Pixels.colorTable();
    for (int Index = 0; Index < Table.size(); ++Index)
        if (IsTransparent(Table[Index]))
            Changed[static_cast<size_t>(Index)] = HoleIndex;
}

void TPictureIndices::CountTransparentPixels(int32_t CopyHeight) {
    const QList<QRgb> Table = Pixels.colorTable();
    for (int32_t Row = 0; Row < CopyHeight; ++Row) {
        if (Nearest == nullptr) {
            const uint8_t* Indices = Pixels.constScanLine(Row);
            for (int32_t Column = 0; Column < Width; ++Column)
                Transparent += Indices[Column] < Table.size() && IsTransparent(Table[Indices[Column]]) ? 1 : 0;
        } else {
            const auto* Colors = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Row));
            for (int32_t Column = 0; Column < Width; ++Column)
                Transparent += IsTransparent(Colors[Column]) ? 1 : 0;
        }
    }
}

void TPictureIndices::WriteRow(int32_t Row, uint8_t* Indices) const {
    if (Width <= 0)
        return;
    if (Nearest == nullptr) {
        std::memcpy(Indices, Pixels.constScanLine(Row), static_cast<size_t>(Width));
        if (IndicesChange)
            for (int32_t Column = 0; Column < Width; ++Column)
                Indices[Column] = Changed[Indices[Column]];
        return;
    }
    TRecentColors& Recent = RecentColorsOf(*Nearest);
    const auto* Colors = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Row));
    if (Holes && Pixels.hasAlphaChannel()) {
        for (int32_t Column = 0; Column < Width; ++Column)
            Indices[Column] =
                IsTransparent(Colors[Column]) ? HoleIndex : Recent.NearestIndex(Colors[Column] & ColorBits);
        return;
    }
    for (int32_t Column = 0; Column < Width; ++Column)
        Indices[Column] = Recent.NearestIndex(Colors[Column] & ColorBits);
}
