/*
 * Builds BMP files in memory from a small picture description, in many header sizes and pixel
 * layouts. The builders first produce the pixel bytes, because the header records their size, then
 * the info header and colour table, and Assemble puts a file header in front and works out the
 * offsets. TraitsOf turns a kind into bit count, compression and masks, which the header and pixel
 * code share. The run-length builder takes its codes ready-made, and the byte helpers at the end
 * let callers read or overwrite fields of a finished file.
 */
#include "tests/support/BmpBuilder.h"

#include <stdexcept>

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t RgbMasksHeaderSize = 52;
constexpr uint32_t RgbaMasksHeaderSize = 56;
constexpr uint32_t V4HeaderSize = 108;
constexpr uint32_t V5HeaderSize = 124;
constexpr uint32_t Uncompressed = 0;
constexpr uint32_t BitFields = 3;
constexpr int32_t PixelsPerMeter = 2835;      // 72 dots per inch
constexpr int32_t CalibratedRgb = 0x73524742; // "sRGB"
constexpr int32_t PictureIntent = 4;

struct KindTraits {
    int BitCount;
    uint32_t Compression;
    BmpMasks Masks = {};
};

// The 64-byte OS/2 header is larger than 56 bytes yet has no masks, so a plain "at least 56" would
// be wrong.
bool HoldsAlphaMask(uint32_t HeaderSize) { return HeaderSize == RgbaMasksHeaderSize || HeaderSize >= V4HeaderSize; }

bool HoldsMasks(uint32_t HeaderSize) { return HeaderSize == RgbMasksHeaderSize || HoldsAlphaMask(HeaderSize); }

// HeaderSize matters just for Fields32, whose alpha mask is 0 when the header has no field for it.
// Rgb555 and Fields555 describe the same bits: without masks, 16-bit BMP pixels are 5-5-5 by
// definition.
KindTraits TraitsOf(BmpKind Kind, uint32_t HeaderSize) {
    switch (Kind) {
    case BmpKind::Bits1:
        return {1, Uncompressed};
    case BmpKind::Bits4:
        return {4, Uncompressed};
    case BmpKind::Bits8:
        return {8, Uncompressed};
    case BmpKind::Rgb555:
        return {16, Uncompressed};
    case BmpKind::Fields555:
        return {16, BitFields, {0x7C00, 0x03E0, 0x001F}};
    case BmpKind::Fields565:
        return {16, BitFields, {0xF800, 0x07E0, 0x001F}};
    case BmpKind::Bits24:
        return {24, Uncompressed};
    case BmpKind::Bits32:
        return {32, Uncompressed};
    case BmpKind::Fields32:
        return {32, BitFields, {0x00FF0000, 0x0000FF00, 0x000000FF, HoldsAlphaMask(HeaderSize) ? 0xFF000000u : 0}};
    }
    throw std::invalid_argument("unknown BMP kind");
}

// Grows the bytes by two first, so that the bounds check in PutInt16 passes at the new end.
void AppendInt16(Bytes& Target, int32_t Value) {
    Target.resize(Target.size() + 2);
    PutInt16(Target, Target.size() - 2, Value);
}

// Takes 64 bits so that sizes and unsigned masks fit without a cast at the call. The low 32 bits
// are kept: 0xFF000000 becomes -16777216, which has the same four bytes.
void AppendInt32(Bytes& Target, int64_t Value) {
    Target.resize(Target.size() + 4);
    PutInt32(Target, Target.size() - 4, static_cast<int32_t>(Value));
}

void Append(Bytes& Target, const Bytes& Source) { Target.insert(Target.end(), Source.begin(), Source.end()); }

// The fields of every header but the core one, up to the count of colours used.
struct HeaderFields {
    int32_t Width;
    int32_t Height; // negative for a top-down file
    int BitCount;
    uint32_t Compression;
    size_t DataSize;
    size_t ColorCount;
};

// The masks of the 52- and 56-byte headers and of V4 and V5; the colour space after them in V4,
// the intent and an empty profile after that in V5. The OS/2 header's own fields stay 0.
void AppendNewerFields(Bytes& Header, const KindTraits& Traits, uint32_t HeaderSize) {
    if (HoldsMasks(HeaderSize)) {
        // The mask fields exist in these headers whatever the compression, so without bit fields
        // they are filled with 0 to keep later fields in place.
        const bool Fields = Traits.Compression == BitFields;
        AppendInt32(Header, Fields ? Traits.Masks.Red : 0);
        AppendInt32(Header, Fields ? Traits.Masks.Green : 0);
        AppendInt32(Header, Fields ? Traits.Masks.Blue : 0);
        if (HoldsAlphaMask(HeaderSize))
            AppendInt32(Header, Fields ? Traits.Masks.Alpha : 0);
    }
    if (HeaderSize >= V4HeaderSize)
        AppendInt32(Header, CalibratedRgb);
    if (HeaderSize == V5HeaderSize) {
        // The header is 60 bytes long here: 40 basic, 16 of masks and 4 of colour space. Growing
        // it to 108 adds 48 zero bytes and puts the intent right at the start of the V5 part.
        Header.resize(V4HeaderSize); // the end points and gammas, unused for sRGB
        AppendInt32(Header, PictureIntent);
    }
    // For a 64-byte header, which gets no masks, this adds 24 zero bytes to the basic 40; headers
    // of 52 and 56 bytes are already complete.
    Header.resize(HeaderSize); // no profile, and the reserved fields
}

Bytes InfoHeader(const HeaderFields& Fields, const KindTraits& Traits, uint32_t HeaderSize) {
    Bytes Header;
    AppendInt32(Header, HeaderSize);
    // The core header is the size field and four 16-bit fields, 12 bytes in all, so width and
    // height must fit in 16 bits.
    if (HeaderSize == CoreHeaderSize) {
        AppendInt16(Header, Fields.Width);
        AppendInt16(Header, Fields.Height);
        AppendInt16(Header, 1);
        AppendInt16(Header, Fields.BitCount);
        return Header;
    }
    AppendInt32(Header, Fields.Width);
    AppendInt32(Header, Fields.Height);
    AppendInt16(Header, 1);
    AppendInt16(Header, Fields.BitCount);
    AppendInt32(Header, Fields.Compression);
    AppendInt32(Header, static_cast<int64_t>(Fields.DataSize));
    AppendInt32(Header, PixelsPerMeter);
    AppendInt32(Header, PixelsPerMeter);
    AppendInt32(Header, static_cast<int64_t>(Fields.ColorCount));
    AppendInt32(Header, 0);
    // With the 40-byte header the masks follow the header instead of belonging to it. The returned
    // bytes are then 52 long while the size field still says 40, and Assemble counts the real
    // length, so the pixel offset stays right.
    if (HeaderSize > InfoHeaderSize)
        AppendNewerFields(Header, Traits, HeaderSize);
    else if (Fields.Compression == BitFields)
        for (const uint32_t Mask : {Traits.Masks.Red, Traits.Masks.Green, Traits.Masks.Blue})
            AppendInt32(Header, Mask);
    return Header;
}

// Blue, green, red and a zero byte each. The core header has no count of colours used: its table
// has an entry for every index, three bytes each, unless a short one is asked for.
Bytes ColorTable(std::vector<BmpColor> Colors, int BitCount, BmpLayout Layout) {
    const bool Core = Layout.HeaderSize == CoreHeaderSize;
    // Colors is a by-value copy, so padding it leaves the picture alone. A 4-bit core file always
    // gets 16 entries, 48 bytes, however few colours were given.
    if (Core && !Layout.ShortCoreTable)
        Colors.resize(size_t{1} << BitCount);
    Bytes Table;
    for (const BmpColor& Color : Colors) {
        Table.insert(Table.end(), {Color.Blue, Color.Green, Color.Red});
        if (!Core)
            Table.push_back(0);
    }
    return Table;
}

Bytes Assemble(const Bytes& Header, const Bytes& Table, const Bytes& Pixels) {
    // For a 40-byte header and two colours of 4 bytes the pixels start at 14 + 40 + 8 = 62. The
    // signature and three 32-bit values written below make up the 14 bytes of FileHeaderSize.
    const size_t PixelsAt = FileHeaderSize + Header.size() + Table.size();
    Bytes File{'B', 'M'};
    AppendInt32(File, static_cast<int64_t>(PixelsAt + Pixels.size()));
    AppendInt32(File, 0); // the two reserved fields
    AppendInt32(File, static_cast<int64_t>(PixelsAt));
    Append(File, Header);
    Append(File, Table);
    Append(File, Pixels);
    return File;
}

// Keeps the high bits of each channel and drops the rest, so a reader cannot recover the exact
// colour. Red 255, green 128, blue 0 gives 0xF800 | 0x0400 = 0xFC00 as 5-6-5 and 0x7C00 | 0x0200 =
// 0x7E00 as 5-5-5.
uint32_t Sixteen(const BmpColor& Color, BmpKind Kind) {
    if (Kind == BmpKind::Fields565)
        return uint32_t{Color.Red} >> 3 << 11 | uint32_t{Color.Green} >> 2 << 5 | uint32_t{Color.Blue} >> 3;
    return uint32_t{Color.Red} >> 3 << 10 | uint32_t{Color.Green} >> 3 << 5 | uint32_t{Color.Blue} >> 3;
}

void AppendPixel(Bytes& Row, const BmpColor& Color, BmpKind Kind, bool WithAlpha) {
    // The bit count does not depend on the header size, so any size serves for this lookup.
    const int BitCount = TraitsOf(Kind, InfoHeaderSize).BitCount;
    if (BitCount == 16) {
        AppendInt16(Row, static_cast<int32_t>(Sixteen(Color, Kind)));
        return;
    }
    Row.insert(Row.end(), {Color.Blue, Color.Green, Color.Red});
    // Without an alpha mask the fourth byte is unused and written as 0, even if the colour has an
    // alpha value.
    if (BitCount == 32)
        Row.push_back(WithAlpha ? Color.Alpha : 0);
}

// Row Y of an indexed picture: the indices packed from the high bits of each byte down.
Bytes IndexRow(const BmpPicture& Picture, int32_t Y, int BitCount) {
    // Rounds the bits up to whole bytes: 3 pixels of 4 bits are 12 bits and take 2 bytes.
    Bytes Row((static_cast<size_t>(Picture.Width) * static_cast<size_t>(BitCount) + 7) / 8, 0);
    for (int32_t X = 0; X < Picture.Width; ++X) {
        const size_t Bit = static_cast<size_t>(X) * static_cast<size_t>(BitCount);
        // With 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0. With 1 bit, pixel 10 lands in
        // byte 1 shifted by 8 - 1 - 2 = 5. An index must fit in BitCount bits, or it would spill
        // over the pixels to its left.
        const int Shift = 8 - BitCount - static_cast<int>(Bit % 8);
        const uint32_t Index = Picture.Indices.at(static_cast<size_t>(Y * Picture.Width + X));
        Row[Bit / 8] = static_cast<uint8_t>(Row[Bit / 8] | Index << Shift);
    }
    return Row;
}

// Kinds of up to 8 bits store the indices themselves; the others look up the colour behind each
// index.
Bytes PixelRow(const BmpPicture& Picture, int32_t Y, BmpKind Kind, bool WithAlpha) {
    const int BitCount = TraitsOf(Kind, InfoHeaderSize).BitCount;
    if (BitCount <= 8)
        return IndexRow(Picture, Y, BitCount);
    Bytes Row;
    for (int32_t X = 0; X < Picture.Width; ++X)
        AppendPixel(Row, Picture.ColorAt(X, Y), Kind, WithAlpha);
    return Row;
}

// Every row padded to a multiple of 4 bytes, the bottom row first unless the file is top-down.
template <typename TRowOf> Bytes PixelData(int32_t Height, bool TopDown, TRowOf RowOf) {
    Bytes Pixels;
    for (int32_t Step = 0; Step < Height; ++Step) {
        // For a bottom-up file of height 22, step 0 asks for row 21 and the last step for row 0.
        Bytes Row = RowOf(TopDown ? Step : Height - 1 - Step);
        // Three 24-bit pixels make 9 bytes, which are padded to 12; a row that is already a
        // multiple of 4 stays as it is.
        Row.resize((Row.size() + 3) / 4 * 4, 0);
        Append(Pixels, Row);
    }
    return Pixels;
}

} // namespace

// Both lookups throw std::out_of_range when an index or colour is absent. X must stay below Width,
// since a larger value names a pixel of the next row.
BmpColor BmpPicture::ColorAt(int32_t X, int32_t Y) const {
    return Colors.at(Indices.at(static_cast<size_t>(Y * Width + X)));
}

Bytes BuildBmp(const BmpPicture& Picture, BmpKind Kind, BmpLayout Layout) {
    const KindTraits Traits = TraitsOf(Kind, Layout.HeaderSize);
    const bool Indexed = Traits.BitCount <= 8;
    if (Indexed && Picture.Colors.size() > (size_t{1} << Traits.BitCount))
        throw std::invalid_argument("too many colours for the BMP kind");
    // True just for Fields32 with a header that can hold an alpha mask, so pixel bytes and header
    // agree on whether alpha is present.
    const bool WithAlpha = Traits.Masks.Alpha != 0;
    const Bytes Pixels =
        PixelData(Picture.Height, Layout.TopDown, [&](int32_t Y) { return PixelRow(Picture, Y, Kind, WithAlpha); });
    // A negative height is how a BMP header says that the top row comes first. The data size
    // includes row padding, and the colour count is 0 for kinds without a table.
    const HeaderFields Fields{Picture.Width,   Layout.TopDown ? -Picture.Height : Picture.Height,
                              Traits.BitCount, Traits.Compression,
                              Pixels.size(),   Indexed ? Picture.Colors.size() : 0};
    return Assemble(InfoHeader(Fields, Traits, Layout.HeaderSize),
                    Indexed ? ColorTable(Picture.Colors, Traits.BitCount, Layout) : Bytes{}, Pixels);
}

// Writes the pixel words exactly as given, without converting colours, so a caller can pair
// unusual masks with chosen bit patterns.
Bytes BuildWordBmp(const BmpWords& Picture, BmpLayout Layout) {
    if (Picture.BitCount != 16 && Picture.BitCount != 32)
        throw std::invalid_argument("pixel words have 16 or 32 bits");
    // Refused here because the header code would otherwise leave the alpha mask out without
    // notice.
    if (Picture.Masks && Picture.Masks->Alpha != 0 && !HoldsAlphaMask(Layout.HeaderSize))
        throw std::invalid_argument("the header has no room for an alpha mask");
    const KindTraits Traits{Picture.BitCount, Picture.Masks ? BitFields : Uncompressed,
                            Picture.Masks.value_or(BmpMasks{})};
    const Bytes Pixels = PixelData(Picture.Height, Layout.TopDown, [&](int32_t Y) {
        Bytes Row;
        for (int32_t X = 0; X < Picture.Width; ++X) {
            const uint32_t Word = Picture.Words.at(static_cast<size_t>(Y * Picture.Width + X));
            if (Picture.BitCount == 16)
                AppendInt16(Row, static_cast<int32_t>(Word));
            else
                AppendInt32(Row, Word);
        }
        return Row;
    });
    const HeaderFields Fields{Picture.Width,    Layout.TopDown ? -Picture.Height : Picture.Height,
                              Picture.BitCount, Traits.Compression,
                              Pixels.size(),    0};
    return Assemble(InfoHeader(Fields, Traits, Layout.HeaderSize), {}, Pixels);
}

// Codes go into the file unchanged and are not checked against the width and height, so the caller
// must supply the end-of-line and end-of-picture marks. Compression is 1 for 8-bit and 2 for 4-bit
// run-length data.
Bytes BuildRleBmp(int BitCount, int32_t Width, int32_t Height, const std::vector<BmpColor>& Colors,
                  const Bytes& Codes) {
    if (BitCount != 4 && BitCount != 8)
        throw std::invalid_argument("run-length encoded BMP files have 4 or 8 bits per pixel");
    const KindTraits Traits{BitCount, BitCount == 8 ? 1u : 2u};
    const HeaderFields Fields{Width, Height, BitCount, Traits.Compression, Codes.size(), Colors.size()};
    return Assemble(InfoHeader(Fields, Traits, InfoHeaderSize), ColorTable(Colors, BitCount, {}), Codes);
}

// Overwrites two bytes in place, low byte first, and does not grow the target. The check comes
// before the writes, so a failed call changes nothing. A value of -2 is stored as 0xFE, 0xFF.
void PutInt16(Bytes& Target, size_t At, int32_t Value) {
    if (At + 2 > Target.size())
        throw std::out_of_range("PutInt16 past the end of the bytes");
    Target[At] = static_cast<uint8_t>(Value);
    Target[At + 1] = static_cast<uint8_t>(Value >> 8);
}

// The result is unsigned in range, 0 to 65535: the bytes 0xFE, 0xFF read back as 65534, not -2.
int32_t GetInt16(const Bytes& Source, size_t At) {
    if (At + 2 > Source.size())
        throw std::out_of_range("GetInt16 past the end of the bytes");
    return Source[At] | Source[At + 1] << 8;
}
