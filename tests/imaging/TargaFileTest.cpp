/*
 * Feeds hand-built byte arrays to the TGA decoder and compares the resulting pictures, or the
 * exact refusal messages, with what is expected. Small helpers assemble a header, join it with map
 * and pixel bytes, and flatten a picture into a list of colours. Further tests send pictures
 * through the encoder and back, cut a run-length file at many lengths, and decode a tiny file with
 * a huge claimed size in a child process whose address space is limited.
 */
#include "imaging/TargaFile.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

QByteArray asBytes(const Bytes& File) {
    return QByteArray(reinterpret_cast<const char*>(File.data()), static_cast<qsizetype>(File.size()));
}

// The 18-byte header of a 3 x 2 picture.
Bytes header(uint8_t Type, uint8_t PixelBits, uint8_t Descriptor, uint16_t MapLength = 0, uint8_t MapBits = 0) {
    // Bytes not set below stay 0, among them the high bytes of width and height at 13 and 15.
    // Two-byte fields have their low byte first, so a map of 6 entries puts 6 in byte 5 and 0 in
    // byte 6.
    Bytes File(18, 0);
    File[1] = MapLength > 0 ? 1 : 0;
    File[2] = Type;
    File[5] = static_cast<uint8_t>(MapLength);
    File[6] = static_cast<uint8_t>(MapLength >> 8);
    File[7] = MapBits;
    File[12] = 3;
    File[14] = 2;
    File[16] = PixelBits;
    File[17] = Descriptor;
    return File;
}

Bytes joined(Bytes First, const Bytes& Second) {
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

// The six colours of the pictures below, top row first, left to right.
const std::vector<QRgb> Six = {qRgb(255, 0, 0),   qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 255, 0), qRgb(0, 0, 0),   qRgb(255, 255, 255)};

// Alpha is forced to 255 so that files with and without an alpha channel compare equal to the same
// list.
std::vector<QRgb> colorsOf(const QImage& Picture) {
    std::vector<QRgb> Colors;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Colors.push_back(Picture.pixel(X, Y) | 0xFF000000);
    return Colors;
}

struct KindCase {
    const char* Label;
    Bytes File;
};

// Each kind a texture picture comes in holds the same six colours; rows run from the bottom unless
// the descriptor says otherwise.
TEST(TargaFile, ReadsEveryKindOfFileTexturesComeIn) {
    // Pixels are stored blue, green, red. The lower row comes first here, so the bytes begin with
    // yellow (0, 255, 255) and red (0, 0, 255) is fourth.
    const Bytes Bgr = {0, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0};
    // The map lists its entries in the order of Six, top row first, so index N stands for colour N
    // whichever way the rows run.
    const Bytes Map = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 255, 255, 255};
    // In the descriptor 0x20 puts the top row first and 0x10 runs rows from right to left. A
    // run-length packet starts with a count less one, and its high bit marks a repeated pixel:
    // 0x02 is followed by three separate pixels, 0x80 by one pixel used once. The 16-bit words
    // hold five bits per channel, low byte first, so 0x00, 0x7C is 0x7C00, full red.
    const std::vector<KindCase> Cases = {
        {"24-bit from the bottom", joined(header(2, 24, 0), Bgr)},
        {"24-bit from the top",
         joined(header(2, 24, 0x20), {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 255, 255, 255})},
        {"32-bit from the top, right to left",
         joined(header(2, 32, 0x28 | 0x10),
                {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255})},
        {"16-bit from the top",
         joined(header(2, 16, 0x20), {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xE0, 0x7F, 0x00, 0x00, 0xFF, 0x7F})},
        {"run-length 24-bit from the top",
         joined(header(10, 24, 0x20),
                {0x02, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0x00, 0, 255, 255, 0x80, 0, 0, 0, 0x00, 255, 255, 255})},
        {"colour-mapped from the top", joined(joined(header(1, 8, 0x20, 6, 24), Map), {0, 1, 2, 3, 4, 5})},
        {"run-length colour-mapped from the bottom",
         joined(joined(header(9, 8, 0, 6, 24), Map), {0x02, 3, 4, 5, 0x80, 0, 0x01, 1, 2})},
    };
    for (const KindCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        const QImage Picture = TTargaFile::Decode(asBytes(Case.File));
        ASSERT_EQ(Picture.size(), QSize(3, 2));
        EXPECT_EQ(colorsOf(Picture), Six);
    }
    // The last case stores its lower row first as indices 3, 4, 5, so index 3 has to come out at
    // (0, 1). Matching colours alone would not show that the indices survived.
    const QImage Mapped = TTargaFile::Decode(asBytes(Cases.back().File));
    ASSERT_EQ(Mapped.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Mapped.pixelIndex(0, 0), 0);
    EXPECT_EQ(Mapped.pixelIndex(1, 0), 1);
    EXPECT_EQ(Mapped.pixelIndex(0, 1), 3);
}

TEST(TargaFile, AnIndexedPictureKeepsItsIndicesAndColourTable) {
    QImage Indexed(5, 3, QImage::Format_Indexed8);
    QList<QRgb> Table;
    for (int Index = 0; Index < 256; ++Index)
        Table.append(qRgb(Index, 255 - Index, Index / 2));
    Table[7] = Table[9]; // two entries of one colour stay apart
    Indexed.setColorTable(Table);
    // Pixel (4, 0) gets index 7 and pixel (0, 0) gets 9, which now share a colour, so a round trip
    // that matched by colour would merge them. A width of 5 also makes QImage pad its rows to 8
    // bytes, and that padding must not reach the pixels.
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            Indexed.setPixel(X, Y, static_cast<uint>(Y * 5 + X == 4 ? 7 : 9 + Y * 5 + X));
    const QImage Read = TTargaFile::Decode(TTargaFile::Encode(Indexed));
    ASSERT_EQ(Read.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Read.colorTable(), Table);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            EXPECT_EQ(Read.pixelIndex(X, Y), Indexed.pixelIndex(X, Y));

    QImage Colors(4, 2, QImage::Format_RGB32);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 4; ++X)
            Colors.setPixel(X, Y, qRgb(X * 60, Y * 200, 7));
    EXPECT_EQ(colorsOf(TTargaFile::Decode(TTargaFile::Encode(Colors))), colorsOf(Colors));
}

TEST(TargaFile, RefusesWhatItDoesNotReadAndEveryCutFile) {
    // The full message is compared, so each case has to fail at its own check. The last one has a
    // valid header that announces 2 map entries of 3 bytes with nothing after it.
    const std::vector<std::pair<Bytes, std::string>> Refused = {
        {header(4, 8, 0), "Not a valid TGA file: image type 4 is not one this program reads"},
        {header(1, 8, 0), "Not a valid TGA file: a colour-mapped picture needs a colour map and 8 bits per pixel"},
        {header(1, 16, 0, 2, 24),
         "Not a valid TGA file: a colour-mapped picture needs a colour map and 8 bits per pixel"},
        {header(2, 12, 0), "Not a valid TGA file: true colour of 12 bits per pixel"},
        {header(3, 16, 0), "Not a valid TGA file: grey of 16 bits per pixel"},
        {Bytes(17, 0), "Not a valid TGA file: the header reaches past the end of the file"},
        // Found by fuzzing: a true-colour picture whose colour map has entries of another size.
        {joined(header(2, 24, 0, 2, 8), Bytes(40, 0)), "Not a valid TGA file: colour map entries of 8 bits"},
        {header(2, 24, 0, 2, 24), "Not a valid TGA file: the colour map reaches past the end of the file"},
    };
    for (const auto& [File, Message] : Refused) {
        try {
            (void)TTargaFile::Decode(asBytes(File));
            ADD_FAILURE() << "read: " << Message;
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), Message);
        }
    }
    // The high byte of the width is already 0, so clearing the low byte makes the picture 0 pixels
    // wide.
    Bytes Empty = header(2, 24, 0);
    Empty[12] = 0;
    EXPECT_THROW((void)TTargaFile::Decode(asBytes(Empty)), Exception);
    // The whole file is 18 header, 18 map and 9 packet bytes, 45 in all. Lengths 18 to 44
    // therefore end inside the map, between packets or inside one, and must all throw.
    const Bytes Whole = joined(joined(header(9, 8, 0, 6, 24), Bytes(18, 9)), {0x02, 3, 4, 5, 0x80, 0, 0x01, 1, 2});
    for (size_t Length = 18; Length < Whole.size(); ++Length)
        EXPECT_THROW((void)TTargaFile::Decode(asBytes(Bytes(Whole.begin(), Whole.begin() + static_cast<long>(Length)))),
                     Exception)
            << Length;
}

// The memory this process maps now, in bytes.
rlim_t mappedBytes() {
    // The first number in statm is the total size of the mapping, counted in pages.
    std::ifstream Statm("/proc/self/statm");
    rlim_t Pages = 0;
    Statm >> Pages;
    return Pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Decodes File with no more than 256 MB to map beyond what the process maps now, and ends the
// process with 0 when File is refused with Message.
[[noreturn]] void refuseWithLittleMemory(const Bytes& File, const std::string& Message) {
    // RLIMIT_AS covers the whole address space, so the allowance is added to what is mapped
    // already; a fixed 256 MB could fail before decoding starts.
    const rlimit Limit{mappedBytes() + (rlim_t{256} << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &Limit);
    try {
        (void)TTargaFile::Decode(asBytes(File));
    } catch (const Exception& Error) {
        // The exit codes tell the outcomes apart: 0 for the expected message, 1 for another
        // message, 2 for a different exception such as std::bad_alloc, 3 when decoding succeeds.
        // _exit ends the child without running exit handlers or static destructors.
        _exit(Error.Message() == Message ? 0 : 1);
    } catch (...) {
        _exit(2);
    }
    _exit(3);
}

// A 19-byte run-length file that claims 65535 x 4096 pixels, a picture of 1 GB, is refused from
// its bytes alone, before anything of that size is allocated.
TEST(TargaFileDeathTest, ASmallRunLengthFileClaimingAHugePictureIsRefusedWithoutTheMemory) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer maps far more than any limit on the address space allows";
#endif
    // 0xFF opens a run of 128 equal pixels, but the three colour bytes it needs are absent.
    Bytes File = joined(header(10, 24, 0), {0xFF});
    // Low byte first, 0xFF, 0xFF is a width of 65535 and 0x00, 0x10 is a height of 0x1000, or
    // 4096.
    File[12] = 0xFF;
    File[13] = 0xFF;
    File[14] = 0x00;
    File[15] = 0x10;
    // EXPECT_EXIT runs the call in a child process, so neither the lowered limit nor the _exit
    // touches the other tests.
    EXPECT_EXIT(
        refuseWithLittleMemory(File, "Not a valid TGA file: a run-length packet reaches past the end of the file"),
        testing::ExitedWithCode(0), "");
}

} // namespace
