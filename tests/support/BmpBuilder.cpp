#include "tests/support/BmpBuilder.h"

#include <stdexcept>

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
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
    uint32_t RedMask = 0;
    uint32_t GreenMask = 0;
    uint32_t BlueMask = 0;
};

KindTraits TraitsOf(BmpKind Kind) {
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
        return {16, BitFields, 0x7C00, 0x03E0, 0x001F};
    case BmpKind::Fields565:
        return {16, BitFields, 0xF800, 0x07E0, 0x001F};
    case BmpKind::Bits24:
        return {24, Uncompressed};
    case BmpKind::Bits32:
        return {32, Uncompressed};
    case BmpKind::Fields32:
        return {32, BitFields, 0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    throw std::invalid_argument("unknown BMP kind");
}

void AppendInt16(Bytes& Target, int32_t Value) {
    Target.resize(Target.size() + 2);
    PutInt16(Target, Target.size() - 2, Value);
}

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

// The V4 header's masks and colour space after the 40-byte part; the V5 header's intent and empty
// profile after that.
void AppendNewerFields(Bytes& Header, const KindTraits& Traits, uint32_t HeaderSize) {
    AppendInt32(Header, Traits.RedMask);
    AppendInt32(Header, Traits.GreenMask);
    AppendInt32(Header, Traits.BlueMask);
    AppendInt32(Header, Traits.Compression == BitFields && Traits.BitCount == 32 ? 0xFF000000u : 0);
    AppendInt32(Header, CalibratedRgb);
    Header.resize(V4HeaderSize); // the end points and gammas, unused for sRGB
    if (HeaderSize == V5HeaderSize) {
        AppendInt32(Header, PictureIntent);
        Header.resize(V5HeaderSize); // no profile, and the reserved field
    }
}

Bytes InfoHeader(const HeaderFields& Fields, const KindTraits& Traits, uint32_t HeaderSize) {
    Bytes Header;
    AppendInt32(Header, HeaderSize);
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
    if (HeaderSize >= V4HeaderSize)
        AppendNewerFields(Header, Traits, HeaderSize);
    else if (Fields.Compression == BitFields)
        for (const uint32_t Mask : {Traits.RedMask, Traits.GreenMask, Traits.BlueMask})
            AppendInt32(Header, Mask);
    return Header;
}

// Blue, green, red and a zero byte each. The core header has no count of colours used: its table
// has an entry for every index, three bytes each.
Bytes ColorTable(std::vector<BmpColor> Colors, int BitCount, uint32_t HeaderSize) {
    if (HeaderSize == CoreHeaderSize)
        Colors.resize(size_t{1} << BitCount);
    Bytes Table;
    for (const BmpColor& Color : Colors) {
        Table.insert(Table.end(), {Color.Blue, Color.Green, Color.Red});
        if (HeaderSize != CoreHeaderSize)
            Table.push_back(0);
    }
    return Table;
}

Bytes Assemble(const Bytes& Header, const Bytes& Table, const Bytes& Pixels) {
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

uint32_t Sixteen(const BmpColor& Color, BmpKind Kind) {
    if (Kind == BmpKind::Fields565)
        return uint32_t{Color.Red} >> 3 << 11 | uint32_t{Color.Green} >> 2 << 5 | uint32_t{Color.Blue} >> 3;
    return uint32_t{Color.Red} >> 3 << 10 | uint32_t{Color.Green} >> 3 << 5 | uint32_t{Color.Blue} >> 3;
}

void AppendPixel(Bytes& Row, const BmpColor& Color, BmpKind Kind, bool WithAlpha) {
    const KindTraits Traits = TraitsOf(Kind);
    if (Traits.BitCount == 16) {
        AppendInt16(Row, static_cast<int32_t>(Sixteen(Color, Kind)));
        return;
    }
    Row.insert(Row.end(), {Color.Blue, Color.Green, Color.Red});
    if (Traits.BitCount == 32)
        Row.push_back(WithAlpha ? Color.Alpha : 0);
}

// Row Y of an indexed picture: the indices packed from the high bits of each byte down.
Bytes IndexRow(const BmpPicture& Picture, int32_t Y, int BitCount) {
    Bytes Row((static_cast<size_t>(Picture.Width) * static_cast<size_t>(BitCount) + 7) / 8, 0);
    for (int32_t X = 0; X < Picture.Width; ++X) {
        const size_t Bit = static_cast<size_t>(X) * static_cast<size_t>(BitCount);
        const int Shift = 8 - BitCount - static_cast<int>(Bit % 8);
        const uint32_t Index = Picture.Indices.at(static_cast<size_t>(Y * Picture.Width + X));
        Row[Bit / 8] = static_cast<uint8_t>(Row[Bit / 8] | Index << Shift);
    }
    return Row;
}

Bytes PixelRow(const BmpPicture& Picture, int32_t Y, BmpKind Kind, bool WithAlpha) {
    const KindTraits Traits = TraitsOf(Kind);
    if (Traits.BitCount <= 8)
        return IndexRow(Picture, Y, Traits.BitCount);
    Bytes Row;
    for (int32_t X = 0; X < Picture.Width; ++X)
        AppendPixel(Row, Picture.ColorAt(X, Y), Kind, WithAlpha);
    return Row;
}

// Every row padded to a multiple of 4 bytes, the bottom row first unless the file is top-down.
Bytes PixelData(const BmpPicture& Picture, BmpKind Kind, BmpLayout Layout) {
    const bool WithAlpha = Kind == BmpKind::Fields32 && Layout.HeaderSize >= V4HeaderSize;
    Bytes Pixels;
    for (int32_t Step = 0; Step < Picture.Height; ++Step) {
        const int32_t Y = Layout.TopDown ? Step : Picture.Height - 1 - Step;
        Bytes Row = PixelRow(Picture, Y, Kind, WithAlpha);
        Row.resize((Row.size() + 3) / 4 * 4, 0);
        Append(Pixels, Row);
    }
    return Pixels;
}

} // namespace

BmpColor BmpPicture::ColorAt(int32_t X, int32_t Y) const {
    return Colors.at(Indices.at(static_cast<size_t>(Y * Width + X)));
}

Bytes BuildBmp(const BmpPicture& Picture, BmpKind Kind, BmpLayout Layout) {
    const KindTraits Traits = TraitsOf(Kind);
    const bool Indexed = Traits.BitCount <= 8;
    if (Indexed && Picture.Colors.size() > (size_t{1} << Traits.BitCount))
        throw std::invalid_argument("too many colours for the BMP kind");
    const Bytes Pixels = PixelData(Picture, Kind, Layout);
    const HeaderFields Fields{Picture.Width,   Layout.TopDown ? -Picture.Height : Picture.Height,
                              Traits.BitCount, Traits.Compression,
                              Pixels.size(),   Indexed ? Picture.Colors.size() : 0};
    return Assemble(InfoHeader(Fields, Traits, Layout.HeaderSize),
                    Indexed ? ColorTable(Picture.Colors, Traits.BitCount, Layout.HeaderSize) : Bytes{}, Pixels);
}

Bytes BuildRleBmp(int BitCount, int32_t Width, int32_t Height, const std::vector<BmpColor>& Colors,
                  const Bytes& Codes) {
    if (BitCount != 4 && BitCount != 8)
        throw std::invalid_argument("run-length encoded BMP files have 4 or 8 bits per pixel");
    const KindTraits Traits{BitCount, BitCount == 8 ? 1u : 2u};
    const HeaderFields Fields{Width, Height, BitCount, Traits.Compression, Codes.size(), Colors.size()};
    return Assemble(InfoHeader(Fields, Traits, InfoHeaderSize), ColorTable(Colors, BitCount, InfoHeaderSize), Codes);
}

void PutInt16(Bytes& Target, size_t At, int32_t Value) {
    if (At + 2 > Target.size())
        throw std::out_of_range("PutInt16 past the end of the bytes");
    Target[At] = static_cast<uint8_t>(Value);
    Target[At + 1] = static_cast<uint8_t>(Value >> 8);
}

int32_t GetInt16(const Bytes& Source, size_t At) {
    if (At + 2 > Source.size())
        throw std::out_of_range("GetInt16 past the end of the bytes");
    return Source[At] | Source[At + 1] << 8;
}
