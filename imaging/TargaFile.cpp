#include "imaging/TargaFile.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/RunErrors.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int HeaderSize = 18;
constexpr uint8_t ColorMapped = 1;
constexpr uint8_t TrueColor = 2;
constexpr uint8_t Grey = 3;
constexpr uint8_t RunLength = 8; // added to a type
constexpr uint8_t TopFirst = 0x20;
constexpr uint8_t RightFirst = 0x10;
constexpr int64_t MaxPixels = int64_t{256} << 20;

[[noreturn]] void refuse(const std::string& Why) { throw Exception("Not a valid TGA file: " + Why); }

void putUint16(QByteArray& Bytes, int At, int Value) {
    Bytes[At] = static_cast<char>(Value & 0xFF);
    Bytes[At + 1] = static_cast<char>(Value >> 8 & 0xFF);
}

// The bytes of a file, read from the front; every read checks that they are there.
class TReader {
public:
    explicit TReader(const QByteArray& Bytes)
        : First(reinterpret_cast<const uint8_t*>(Bytes.constData())), Size(static_cast<size_t>(Bytes.size())) {}

    const uint8_t* Take(size_t Count, const char* What) {
        if (Count > Size - Done)
            refuse(std::string(What) + " reaches past the end of the file");
        const uint8_t* At = First + Done;
        Done += Count;
        return At;
    }

private:
    const uint8_t* First;
    size_t Size;
    size_t Done = 0;
};

struct THeader {
    uint8_t IdLength;
    uint8_t MapType;
    uint8_t ImageType;
    int MapFirst;
    int MapLength;
    int MapBits;
    int Width;
    int Height;
    int PixelBits;
    uint8_t Descriptor;

    explicit THeader(const uint8_t* At)
        : IdLength(At[0]), MapType(At[1]), ImageType(At[2]), MapFirst(readUInt16LE(At + 3)),
          MapLength(readUInt16LE(At + 5)), MapBits(At[7]), Width(readUInt16LE(At + 12)), Height(readUInt16LE(At + 14)),
          PixelBits(At[16]), Descriptor(At[17]) {}

    uint8_t Kind() const { return static_cast<uint8_t>(ImageType & ~RunLength); }
    bool Compressed() const { return (ImageType & RunLength) != 0; }
};

QRgb colorOf(const uint8_t* Value, int Bits) {
    switch (Bits) {
    case 8:
        return qRgb(Value[0], Value[0], Value[0]);
    case 15:
    case 16: {
        const int Packed = readUInt16LE(Value);
        const auto Scale = [](int Five) { return Five << 3 | Five >> 2; };
        return qRgb(Scale(Packed >> 10 & 31), Scale(Packed >> 5 & 31), Scale(Packed & 31));
    }
    case 24:
        return qRgb(Value[2], Value[1], Value[0]);
    default:
        return qRgba(Value[2], Value[1], Value[0], Value[3]);
    }
}

void checkHeader(const THeader& Header) {
    const bool Mapped = Header.Kind() == ColorMapped;
    if (Header.Kind() != ColorMapped && Header.Kind() != TrueColor && Header.Kind() != Grey)
        refuse("image type " + std::to_string(Header.ImageType) + " is not one this program reads");
    if (Mapped && (Header.MapType != 1 || Header.PixelBits != 8))
        refuse("a colour-mapped picture needs a colour map and 8 bits per pixel");
    if (Header.MapType > 1)
        refuse("colour map type " + std::to_string(Header.MapType) + " is not one this program reads");
    if (Header.MapType == 1 && Header.MapBits != 15 && Header.MapBits != 16 && Header.MapBits != 24 &&
        Header.MapBits != 32)
        refuse("colour map entries of " + std::to_string(Header.MapBits) + " bits");
    if (Header.Kind() == TrueColor && Header.PixelBits != 15 && Header.PixelBits != 16 && Header.PixelBits != 24 &&
        Header.PixelBits != 32)
        refuse("true colour of " + std::to_string(Header.PixelBits) + " bits per pixel");
    if (Header.Kind() == Grey && Header.PixelBits != 8)
        refuse("grey of " + std::to_string(Header.PixelBits) + " bits per pixel");
    if (Header.Width == 0 || Header.Height == 0 || int64_t{Header.Width} * Header.Height > MaxPixels)
        refuse(std::to_string(Header.Width) + " x " + std::to_string(Header.Height) + " pixels");
}

// The colour map of a colour-mapped picture; any other's is skipped.
QList<QRgb> readColorMap(TReader& Reader, const THeader& Header) {
    if (Header.MapType == 0)
        return {};
    const int EntryBytes = (Header.MapBits + 7) / 8;
    const uint8_t* Map = Reader.Take(static_cast<size_t>(Header.MapLength * EntryBytes), "the colour map");
    if (Header.Kind() != ColorMapped)
        return {};
    QList<QRgb> Table(Header.MapFirst, qRgb(0, 0, 0));
    for (int Index = 0; Index < Header.MapLength; ++Index)
        Table.append(colorOf(Map + Index * EntryBytes, Header.MapBits));
    Table.resize(256, qRgb(0, 0, 0)); // an index past the map's end shows black
    return Table;
}

// Every pixel's value bytes, in file order, run-length codes undone.
std::vector<uint8_t> readPixelValues(TReader& Reader, const THeader& Header, size_t PixelBytes) {
    const size_t Count = static_cast<size_t>(Header.Width) * static_cast<size_t>(Header.Height);
    if (!Header.Compressed()) {
        const uint8_t* Pixels = Reader.Take(Count * PixelBytes, "the pixel data");
        return std::vector<uint8_t>(Pixels, Pixels + Count * PixelBytes);
    }
    std::vector<uint8_t> Values;
    Values.reserve(Count * PixelBytes);
    for (size_t Done = 0; Done < Count;) {
        const uint8_t Code = *Reader.Take(1, "a run-length packet");
        const size_t Run = std::min<size_t>((Code & 0x7F) + 1u, Count - Done);
        if ((Code & 0x80) != 0) {
            const uint8_t* Value = Reader.Take(PixelBytes, "a run-length packet");
            for (size_t Pixel = 0; Pixel < Run; ++Pixel)
                Values.insert(Values.end(), Value, Value + PixelBytes);
        } else {
            const uint8_t* Raw = Reader.Take(Run * PixelBytes, "a raw packet");
            Values.insert(Values.end(), Raw, Raw + Run * PixelBytes);
        }
        Done += Run;
    }
    return Values;
}

QImage newPicture(const THeader& Header) {
    const bool Indexed = Header.Kind() == ColorMapped;
    const bool Alpha = Header.Kind() == TrueColor && Header.PixelBits == 32;
    QImage Picture(Header.Width, Header.Height,
                   Indexed ? QImage::Format_Indexed8
                   : Alpha ? QImage::Format_ARGB32
                           : QImage::Format_RGB32);
    if (Picture.isNull())
        throw EOutOfMemory();
    return Picture;
}

void putPixels(QImage& Picture, const THeader& Header, const std::vector<uint8_t>& Values, size_t PixelBytes) {
    const bool TopRowFirst = (Header.Descriptor & TopFirst) != 0;
    const bool RightColumnFirst = (Header.Descriptor & RightFirst) != 0;
    for (int Row = 0; Row < Header.Height; ++Row) {
        const int Y = TopRowFirst ? Row : Header.Height - 1 - Row;
        uchar* Line = Picture.scanLine(Y);
        for (int Column = 0; Column < Header.Width; ++Column) {
            const int X = RightColumnFirst ? Header.Width - 1 - Column : Column;
            const uint8_t* Value = Values.data() + (static_cast<size_t>(Row) * static_cast<size_t>(Header.Width) +
                                                    static_cast<size_t>(Column)) *
                                                       PixelBytes;
            if (Picture.format() == QImage::Format_Indexed8)
                Line[X] = Value[0];
            else
                reinterpret_cast<QRgb*>(Line)[X] = colorOf(Value, Header.PixelBits);
        }
    }
}

QByteArray header(int Type, int MapLength, int MapBits, const QImage& Picture, int PixelBits) {
    QByteArray Bytes(HeaderSize, '\0');
    Bytes[1] = MapLength > 0 ? 1 : 0;
    Bytes[2] = static_cast<char>(Type);
    putUint16(Bytes, 5, MapLength);
    Bytes[7] = static_cast<char>(MapBits);
    putUint16(Bytes, 12, Picture.width());
    putUint16(Bytes, 14, Picture.height());
    Bytes[16] = static_cast<char>(PixelBits);
    Bytes[17] = static_cast<char>(TopFirst | (PixelBits == 32 ? 8 : 0));
    return Bytes;
}

QByteArray encodeIndexed(const QImage& Picture) {
    const QList<QRgb> Table = Picture.colorTable();
    QByteArray Bytes = header(ColorMapped, static_cast<int>(Table.size()), 24, Picture, 8);
    for (const QRgb Color : Table) {
        const std::array<char, 3> Entry = {static_cast<char>(qBlue(Color)), static_cast<char>(qGreen(Color)),
                                           static_cast<char>(qRed(Color))};
        Bytes.append(Entry.data(), 3);
    }
    for (int Y = 0; Y < Picture.height(); ++Y)
        Bytes.append(reinterpret_cast<const char*>(Picture.constScanLine(Y)), Picture.width());
    return Bytes;
}

QByteArray encodeTrueColor(const QImage& Picture) {
    const QImage Colors = Picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray Bytes = header(TrueColor, 0, 0, Colors, 32);
    for (int Y = 0; Y < Colors.height(); ++Y)
        for (int X = 0; X < Colors.width(); ++X) {
            const QRgb Color = Colors.pixel(X, Y);
            const std::array<char, 4> Value = {static_cast<char>(qBlue(Color)), static_cast<char>(qGreen(Color)),
                                               static_cast<char>(qRed(Color)), static_cast<char>(qAlpha(Color))};
            Bytes.append(Value.data(), 4);
        }
    return Bytes;
}

} // namespace

QByteArray TTargaFile::Encode(const QImage& Picture) {
    if (Picture.isNull() || Picture.width() > 0xFFFF || Picture.height() > 0xFFFF)
        throw Exception("Cannot save a picture of that size as TGA.");
    if (Picture.format() == QImage::Format_Indexed8 && Picture.colorCount() > 0 && Picture.colorCount() <= 256)
        return encodeIndexed(Picture);
    return encodeTrueColor(Picture);
}

QImage TTargaFile::Decode(const QByteArray& Bytes) {
    TReader Reader(Bytes);
    const THeader Header(Reader.Take(HeaderSize, "the header"));
    checkHeader(Header);
    Reader.Take(Header.IdLength, "the image identifier");
    const QList<QRgb> Table = readColorMap(Reader, Header);
    const size_t PixelBytes = static_cast<size_t>(Header.PixelBits + 7) / 8;
    const std::vector<uint8_t> Values = readPixelValues(Reader, Header, PixelBytes);
    QImage Picture = newPicture(Header);
    if (Picture.format() == QImage::Format_Indexed8)
        Picture.setColorTable(Table);
    putPixels(Picture, Header, Values, PixelBytes);
    return Picture;
}
