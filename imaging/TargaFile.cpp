/*
 * Reads and writes TGA files held in a byte array. To decode, a TReader moves through the header,
 * identifier, colour map and pixels in file order; checkHeader has to pass first, because the
 * later steps choose sizes and formats from the header without testing them again.
 * forEachPixelValue then walks the pixels twice, once to find data that is cut short and once to
 * feed a TPixelWriter, which keeps track of where the next pixel goes. Encoding writes a header, a
 * colour map for an indexed picture, and uncompressed rows from the top.
 */
#include "imaging/TargaFile.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/RunErrors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr int HeaderSize = 18;
constexpr uint8_t ColorMapped = 1;
constexpr uint8_t TrueColor = 2;
constexpr uint8_t Grey = 3;
constexpr uint8_t RunLength = 8; // added to a type
constexpr uint8_t TopFirst = 0x20;
constexpr uint8_t RightFirst = 0x10;
// The largest picture accepted, 268435456 pixels, which is 1 GiB at four bytes each.
constexpr int64_t MaxPixels = int64_t{256} << 20;

[[noreturn]] void refuse(const std::string& Why) { throw Exception("Not a valid TGA file: " + Why); }

// A 16-bit field of the file; every one fits an int.
int field16(const uint8_t* At) { return static_cast<int>(readUInt16LE(At)); }

// Low byte first, the order field16 reads. Bytes must already reach past At + 1.
void putUint16(QByteArray& Bytes, int At, int Value) {
    Bytes[At] = static_cast<char>(Value & 0xFF);
    Bytes[At + 1] = static_cast<char>(Value >> 8 & 0xFF);
}

// The bytes of a file, read from the front; every read checks that they are there.
class TReader {
public:
    explicit TReader(const QByteArray& Bytes)
        : First(reinterpret_cast<const uint8_t*>(Bytes.constData())), Size(static_cast<size_t>(Bytes.size())) {}

    // Returns the next Count bytes and moves past them, or raises with What as the part that is
    // cut short. The pointer leads into the file's own bytes, so it lasts as long as they do.
    const uint8_t* Take(size_t Count, const char* What) {
        // Done stays at or below Size, so the subtraction cannot wrap, whereas Done + Count could
        // for a huge Count.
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

    // At must have HeaderSize bytes. The fields are picked out by offset, low byte first, so
    // neither padding nor the machine's byte order matters; bytes 8 to 11, the picture's origin,
    // are passed over.
    explicit THeader(const uint8_t* At)
        : IdLength(At[0]), MapType(At[1]), ImageType(At[2]), MapFirst(field16(At + 3)), MapLength(field16(At + 5)),
          MapBits(At[7]), Width(field16(At + 12)), Height(field16(At + 14)), PixelBits(At[16]), Descriptor(At[17]) {}

    // The type without its run-length bit: 9, 10 and 11 become 1, 2 and 3.
    uint8_t Kind() const { return static_cast<uint8_t>(ImageType & ~RunLength); }
    bool Compressed() const { return (ImageType & RunLength) != 0; }
};

// One pixel or map entry as a colour. Values of 24 and 32 bits are stored blue first. The caller
// must have checked Bits, since anything unlisted is read as four bytes.
QRgb colorOf(const uint8_t* Value, int Bits) {
    switch (Bits) {
    case 8:
        return qRgb(Value[0], Value[0], Value[0]);
    case 15:
    case 16: {
        const int Packed = field16(Value);
        // Repeats the top bits at the bottom so that the full range is reached: 31 gives 248 + 7 =
        // 255, 16 gives 128 + 4 = 132 and 0 stays 0. The top bit of a 16-bit value is ignored.
        const auto Scale = [](int Five) { return Five << 3 | Five >> 2; };
        return qRgb(Scale(Packed >> 10 & 31), Scale(Packed >> 5 & 31), Scale(Packed & 31));
    }
    case 24:
        return qRgb(Value[2], Value[1], Value[0]);
    default:
        return qRgba(Value[2], Value[1], Value[0], Value[3]);
    }
}

// Raises unless the later steps can handle the header: known kinds, bit counts colorOf has a case
// for, and a size that is neither empty nor above MaxPixels.
void checkHeader(const THeader& Header) {
    const bool Mapped = Header.Kind() == ColorMapped;
    if (Header.Kind() != ColorMapped && Header.Kind() != TrueColor && Header.Kind() != Grey)
        refuse("image type " + std::to_string(Header.ImageType) + " is not one this program reads");
    if (Mapped && (Header.MapType != 1 || Header.PixelBits != 8))
        refuse("a colour-mapped picture needs a colour map and 8 bits per pixel");
    if (Header.MapType > 1)
        refuse("colour map type " + std::to_string(Header.MapType) + " is not one this program reads");
    // Tested for any kind of picture, since a true-colour or grey file may carry a map too and its
    // entry size is needed to step over it.
    if (Header.MapType == 1 && Header.MapBits != 15 && Header.MapBits != 16 && Header.MapBits != 24 &&
        Header.MapBits != 32)
        refuse("colour map entries of " + std::to_string(Header.MapBits) + " bits");
    if (Header.Kind() == TrueColor && Header.PixelBits != 15 && Header.PixelBits != 16 && Header.PixelBits != 24 &&
        Header.PixelBits != 32)
        refuse("true colour of " + std::to_string(Header.PixelBits) + " bits per pixel");
    if (Header.Kind() == Grey && Header.PixelBits != 8)
        refuse("grey of " + std::to_string(Header.PixelBits) + " bits per pixel");
    // 65535 x 65535 does not fit 32 bits, so the product is taken in 64.
    if (Header.Width == 0 || Header.Height == 0 || int64_t{Header.Width} * Header.Height > MaxPixels)
        refuse(std::to_string(Header.Width) + " x " + std::to_string(Header.Height) + " pixels");
}

// The colour map of a colour-mapped picture, as the 256 entries its indices can reach; any
// other's is skipped.
QList<QRgb> readColorMap(TReader& Reader, const THeader& Header) {
    if (Header.MapType == 0)
        return {};
    // Rounded up to whole bytes: 15 bits take 2.
    const int EntryBytes = (Header.MapBits + 7) / 8;
    // Taken even when the map is not used, because the pixels start right after it.
    const uint8_t* Map = Reader.Take(static_cast<size_t>(Header.MapLength * EntryBytes), "the colour map");
    if (Header.Kind() != ColorMapped)
        return {};
    QList<QRgb> Table(256, qRgb(0, 0, 0)); // an index outside the map shows black
    // With MapFirst 16 and MapLength 16, the entries stored fill indices 16 to 31. Entries past
    // 255 are dropped, as an 8-bit index cannot reach them.
    const int End = std::min(Header.MapFirst + Header.MapLength, 256);
    for (int Index = Header.MapFirst; Index < End; ++Index)
        Table[Index] = colorOf(Map + (Index - Header.MapFirst) * EntryBytes, Header.MapBits);
    return Table;
}

// Hands every pixel's value bytes, in file order and with run-length codes undone, to Put; the
// values stay in the file's bytes.
template <typename PutPixel>
void forEachPixelValue(TReader& Reader, const THeader& Header, size_t PixelBytes, PutPixel Put) {
    const size_t Count = static_cast<size_t>(Header.Width) * static_cast<size_t>(Header.Height);
    if (!Header.Compressed()) {
        // One check covers the whole block, so the loop needs none of its own.
        const uint8_t* Pixels = Reader.Take(Count * PixelBytes, "the pixel data");
        for (size_t Pixel = 0; Pixel < Count; ++Pixel)
            Put(Pixels + Pixel * PixelBytes);
        return;
    }
    for (size_t Done = 0; Done < Count;) {
        const uint8_t Code = *Reader.Take(1, "a run-length packet");
        // The low seven bits hold the length less one: 0x83 repeats one value 4 times, 0x02 is
        // followed by 3 separate values. The length is cut to the pixels still due, so Put is
        // called exactly Count times; a packet may run on from one row into the next.
        const size_t Run = std::min<size_t>((Code & 0x7F) + 1u, Count - Done);
        if ((Code & 0x80) != 0) {
            const uint8_t* Value = Reader.Take(PixelBytes, "a run-length packet");
            for (size_t Pixel = 0; Pixel < Run; ++Pixel)
                Put(Value);
        } else {
            const uint8_t* Raw = Reader.Take(Run * PixelBytes, "a raw packet");
            for (size_t Pixel = 0; Pixel < Run; ++Pixel)
                Put(Raw + Pixel * PixelBytes);
        }
        Done += Run;
    }
}

QImage newPicture(const THeader& Header, const QList<QRgb>& Table) {
    const bool Indexed = Header.Kind() == ColorMapped;
    // 32-bit true colour is the one kind whose alpha is kept.
    const bool Alpha = Header.Kind() == TrueColor && Header.PixelBits == 32;
    QImage Picture(Header.Width, Header.Height,
                   Indexed ? QImage::Format_Indexed8
                   : Alpha ? QImage::Format_ARGB32
                           : QImage::Format_RGB32);
    if (Picture.isNull())
        throw EOutOfMemory();
    // The table has 256 entries, so any index byte in the pixels has a colour.
    if (Indexed)
        Picture.setColorTable(Table);
    return Picture;
}

// Puts pixel values into a picture in the file's order: rows from the bottom unless the
// descriptor says top first, each row from the left unless it says right first.
class TPixelWriter {
public:
    // Target is held by reference and must outlive the writer. It must have at least one row, as
    // the first is fetched here.
    TPixelWriter(QImage& Target, const THeader& Header)
        : Picture(Target), Bits(Header.PixelBits), Indexed(Target.format() == QImage::Format_Indexed8),
          TopRowFirst((Header.Descriptor & TopFirst) != 0), RightColumnFirst((Header.Descriptor & RightFirst) != 0) {
        StartRow();
    }

    void Put(const uint8_t* Value) {
        // In a row of 4 stored right first, Column 0 lands at X 3.
        const int X = RightColumnFirst ? Picture.width() - 1 - Column : Column;
        if (Indexed)
            Line[X] = Value[0];
        else
            reinterpret_cast<QRgb*>(Line)[X] = colorOf(Value, Bits);
        // Rows end by count alone, so the caller need not know where they do.
        if (++Column < Picture.width())
            return;
        Column = 0;
        // After the last pixel no row is fetched, as there is none left to point to.
        if (++Row < Picture.height())
            StartRow();
    }

private:
    void StartRow() { Line = Picture.scanLine(TopRowFirst ? Row : Picture.height() - 1 - Row); }

    QImage& Picture;
    int Bits;
    bool Indexed;
    bool TopRowFirst;
    bool RightColumnFirst;
    int Row = 0;
    int Column = 0;
    uchar* Line = nullptr;
};

// The 18 header bytes of an uncompressed file. Fields not set here stay 0: no identifier, and a
// map starting at index 0.
QByteArray header(int Type, int MapLength, int MapBits, const QImage& Picture, int PixelBits) {
    QByteArray Bytes(HeaderSize, '\0');
    Bytes[1] = MapLength > 0 ? 1 : 0;
    Bytes[2] = static_cast<char>(Type);
    putUint16(Bytes, 5, MapLength);
    Bytes[7] = static_cast<char>(MapBits);
    putUint16(Bytes, 12, Picture.width());
    putUint16(Bytes, 14, Picture.height());
    Bytes[16] = static_cast<char>(PixelBits);
    // Rows are written from the top, and the low bits give the number of alpha bits, 8 for 32-bit
    // pixels.
    Bytes[17] = static_cast<char>(TopFirst | (PixelBits == 32 ? 8 : 0));
    return Bytes;
}

// Needs a colour table of 1 to 256 entries, which Encode checks. Map entries have no alpha, so any
// in the table is lost.
QByteArray encodeIndexed(const QImage& Picture) {
    const QList<QRgb> Table = Picture.colorTable();
    QByteArray Bytes = header(ColorMapped, static_cast<int>(Table.size()), 24, Picture, 8);
    for (const QRgb Color : Table) {
        const std::array<char, 3> Entry = {static_cast<char>(qBlue(Color)), static_cast<char>(qGreen(Color)),
                                           static_cast<char>(qRed(Color))};
        Bytes.append(Entry.data(), 3);
    }
    // Width bytes are taken from each line, leaving out the padding QImage may put at its end.
    for (int Y = 0; Y < Picture.height(); ++Y)
        Bytes.append(reinterpret_cast<const char*>(Picture.constScanLine(Y)), Picture.width());
    return Bytes;
}

QByteArray encodeTrueColor(const QImage& Picture) {
    // One format for whatever comes in, so the loop can read QRgb values; a picture without alpha
    // comes out opaque.
    const QImage Colors = Picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray Bytes = header(TrueColor, 0, 0, Colors, 32);
    Bytes.reserve(HeaderSize + qsizetype{4} * Colors.width() * Colors.height());
    for (int Y = 0; Y < Colors.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Colors.constScanLine(Y));
        for (int X = 0; X < Colors.width(); ++X) {
            const QRgb Color = Line[X];
            // Split into bytes by hand, so the file is blue first on any machine.
            const std::array<char, 4> Value = {static_cast<char>(qBlue(Color)), static_cast<char>(qGreen(Color)),
                                               static_cast<char>(qRed(Color)), static_cast<char>(qAlpha(Color))};
            Bytes.append(Value.data(), 4);
        }
    }
    return Bytes;
}

} // namespace

QByteArray TTargaFile::Encode(const QImage& Picture) {
    // The header has 16 bits for each side, so 65535 is the most it can state.
    if (Picture.isNull() || Picture.width() > 0xFFFF || Picture.height() > 0xFFFF)
        throw Exception("Cannot save a picture of that size as TGA.");
    // An indexed picture without a colour table goes out as true colour instead.
    if (Picture.format() == QImage::Format_Indexed8 && Picture.colorCount() > 0 && Picture.colorCount() <= 256)
        return encodeIndexed(Picture);
    return encodeTrueColor(Picture);
}

QImage TTargaFile::Decode(const QByteArray& Bytes) {
    TReader Reader(Bytes);
    const THeader Header(Reader.Take(HeaderSize, "the header"));
    checkHeader(Header);
    // The identifier is not used, but the reader has to step over it to reach the map.
    Reader.Take(Header.IdLength, "the image identifier");
    const QList<QRgb> Table = readColorMap(Reader, Header);
    const size_t PixelBytes = static_cast<size_t>(Header.PixelBits + 7) / 8;
    // The copy has its own position, so Reader still stands at the first pixel for the second
    // walk. A short file that claims a huge picture is thus refused without its memory being asked
    // for.
    TReader Scan = Reader; // every refusal comes before the picture is allocated
    forEachPixelValue(Scan, Header, PixelBytes, [](const uint8_t*) {});
    QImage Picture = newPicture(Header, Table);
    TPixelWriter Writer(Picture, Header);
    forEachPixelValue(Reader, Header, PixelBytes, [&Writer](const uint8_t* Value) { Writer.Put(Value); });
    return Picture;
}
