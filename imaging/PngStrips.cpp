/*
 * Builds a PNG out of separately compressed strips of rows. The constructor fixes the number of
 * strips; Compress filters and deflates one strip into its own TStrip, along with the Adler-32 and
 * length of its filtered rows; File then wraps the pieces in chunks and combines the checksums.
 * The source picture is shared but only read, and each Compress call writes to its own element of
 * Compressed. File reads all of them, so the Compress calls must have ended by then.
 */
#include "imaging/PngStrips.h"

#include "core/Exception.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

constexpr int Level = 1; // zlib's fastest: a sheet's flat areas compress well at any level
// Sub looks at the pixel to the left and not at the row above, so a strip can be filtered without
// its neighbour's rows.
constexpr uint8_t SubFilter = 1;
constexpr size_t BytesPerPixel = 3;

void PutBigEndian(QByteArray& Out, uint32_t Value) {
    for (const int Shift : {24, 16, 8, 0})
        Out.append(static_cast<char>(Value >> Shift & 0xFF));
}

// The length field counts the data alone, while the CRC covers the type and the data, hence Length
// + 4.
void PutChunk(QByteArray& Out, const char* Type, const uint8_t* Data, size_t Length) {
    PutBigEndian(Out, static_cast<uint32_t>(Length));
    const qsizetype Start = Out.size();
    Out.append(Type, 4);
    Out.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Length));
    // Taken after the appends, which may move Out's buffer.
    const auto* Checked = reinterpret_cast<const Bytef*>(Out.constData() + Start);
    PutBigEndian(Out, static_cast<uint32_t>(crc32(0, Checked, static_cast<uInt>(Length + 4))));
}

// Row Row of Picture as PNG's filtered bytes: the filter's type, then each byte of R, G, B less
// the same byte of the pixel to its left.
void FilterRow(const QImage& Picture, int Row, uint8_t* Out) {
    const auto* Pixels = reinterpret_cast<const QRgb*>(Picture.constScanLine(Row));
    Out[0] = SubFilter;
    std::array<uint8_t, BytesPerPixel> Left{};
    uint8_t* Next = Out + 1;
    for (int X = 0; X < Picture.width(); ++X) {
        const std::array<uint8_t, BytesPerPixel> Own = {static_cast<uint8_t>(qRed(Pixels[X])),
                                                        static_cast<uint8_t>(qGreen(Pixels[X])),
                                                        static_cast<uint8_t>(qBlue(Pixels[X]))};
        // The difference wraps modulo 256, as PNG's filters require: 10 after 250 is stored as 16.
        for (size_t Channel = 0; Channel < BytesPerPixel; ++Channel)
            *Next++ = static_cast<uint8_t>(Own[Channel] - Left[Channel]);
        Left = Own;
    }
}

// Appends to Out in steps of 65536 bytes, trimming each to what deflate wrote. A completely filled
// step means more may be waiting, so it goes round again; a last round that finds nothing to do
// returns Z_BUF_ERROR, which zlib does not count as fatal and which is let through here.
void Deflate(z_stream& Stream, std::vector<uint8_t>& Out, int Flush) {
    do {
        const size_t Used = Out.size();
        Out.resize(Used + 65536);
        Stream.next_out = Out.data() + Used;
        Stream.avail_out = 65536;
        if (deflate(&Stream, Flush) == Z_STREAM_ERROR)
            throw Exception("The picture could not be compressed (zlib failed)");
        Out.resize(Used + 65536 - Stream.avail_out);
    } while (Stream.avail_out == 0);
}

} // namespace

TPngStrips::TPngStrips(const QImage& Picture, size_t Strips)
    : Source(Picture), Compressed(std::clamp<size_t>(Strips, 1, static_cast<size_t>(std::max(1, Picture.height())))) {}

// Integer division spreads the rows: 10 rows in 3 strips start at 0, 3 and 6, and RowOf(3) gives
// 10, the end of the last strip.
int TPngStrips::RowOf(size_t Strip) const {
    return static_cast<int>(Strip * static_cast<size_t>(Source.height()) / Compressed.size());
}

void TPngStrips::Compress(size_t Index) {
    TStrip& Strip = Compressed[Index];
    z_stream Stream{};
    // Negative window bits ask for raw deflate without zlib's header and trailer, which File
    // writes once for the whole stream.
    if (deflateInit2(&Stream, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception("The picture could not be compressed (zlib failed)");
    const size_t RowBytes = 1 + static_cast<size_t>(Source.width()) * BytesPerPixel;
    std::vector<uint8_t> Row(RowBytes);
    const int Last = RowOf(Index + 1);
    try {
        for (int Y = RowOf(Index); Y < Last; ++Y) {
            FilterRow(Source, Y, Row.data());
            Strip.Adler = static_cast<uint32_t>(adler32(Strip.Adler, Row.data(), static_cast<uInt>(RowBytes)));
            Strip.Length += RowBytes;
            Stream.next_in = Row.data();
            Stream.avail_in = static_cast<uInt>(RowBytes);
            Deflate(Stream, Strip.Bytes, Z_NO_FLUSH);
        }
        // Every strip but the last ends its blocks on a byte boundary, unfinished, so that the next
        // strip's blocks follow on; the last one's final block ends the stream.
        Deflate(Stream, Strip.Bytes, Index + 1 == Compressed.size() ? Z_FINISH : Z_SYNC_FLUSH);
    } catch (...) {
        deflateEnd(&Stream);
        throw;
    }
    deflateEnd(&Stream);
}

QByteArray TPngStrips::File() const {
    QByteArray Out("\x89PNG\r\n\x1a\n", 8);
    std::array<uint8_t, 13> Header{};
    for (int Shift = 0; Shift < 4; ++Shift) {
        Header[static_cast<size_t>(3 - Shift)] = static_cast<uint8_t>(Source.width() >> (8 * Shift));
        Header[static_cast<size_t>(7 - Shift)] = static_cast<uint8_t>(Source.height() >> (8 * Shift));
    }
    Header[8] = 8; // bits a channel
    Header[9] = 2; // RGB
    PutChunk(Out, "IHDR", Header.data(), Header.size());
    const std::array<uint8_t, 2> ZlibHeader = {0x78, 0x01}; // deflate, 32 KB window, fastest
    PutChunk(Out, "IDAT", ZlibHeader.data(), ZlibHeader.size());
    uint32_t Adler = 1;
    for (const TStrip& Strip : Compressed) {
        if (!Strip.Bytes.empty())
            PutChunk(Out, "IDAT", Strip.Bytes.data(), Strip.Bytes.size());
        // Combining needs the uncompressed length of the part being added, and must follow the
        // order of the strips.
        Adler = static_cast<uint32_t>(adler32_combine(Adler, Strip.Adler, static_cast<z_off_t>(Strip.Length)));
    }
    std::array<uint8_t, 4> Trailer{};
    for (int Shift = 0; Shift < 4; ++Shift)
        Trailer[static_cast<size_t>(3 - Shift)] = static_cast<uint8_t>(Adler >> (8 * Shift));
    PutChunk(Out, "IDAT", Trailer.data(), Trailer.size());
    PutChunk(Out, "IEND", nullptr, 0);
    return Out;
}
