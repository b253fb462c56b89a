/*
 * Checks the reading and writing of BMP files against pictures whose pixels the tests know. The
 * decoding tests build a file in memory, pass it through Decoded and compare the QImage with the
 * colours or indices that went in. The loading and saving tests go through TPictureFile and a
 * TestFolder; several of them check the written header and colour table byte by byte, then load
 * the file again. Two views of a picture carry the comparisons: ColorsOf resolves the colour
 * table, so indexed and true-colour pictures compare alike, while IndicesOf shows the stored
 * indices themselves.
 */
#include "imaging/BitmapFile.h"
#include "imaging/PictureFile.h"

#include "imaging/GamePalette.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/ExpectError.h"
#include "tests/support/HostileBitmaps.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string NotABmp = "Not a valid BMP file.";

QImage Decoded(const Bytes& File) {
    return TBitmapFile::Decode(
        QByteArray(reinterpret_cast<const char*>(File.data()), static_cast<qsizetype>(File.size())));
}

QRgb Argb(const BmpColor& Color) { return qRgba(Color.Red, Color.Green, Color.Blue, Color.Alpha); }

// The table's length counts in comparisons too: six colours give six entries, with no filling up
// to 16 or 256.
QList<QRgb> TableOf(const std::vector<BmpColor>& Colors) {
    QList<QRgb> Table;
    for (const BmpColor& Color : Colors)
        Table.push_back(Argb(Color));
    return Table;
}

// Every pixel's colour, top row first.
std::vector<QRgb> ColorsOf(const QImage& Picture) {
    std::vector<QRgb> Colors;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Colors.push_back(Picture.pixel(X, Y));
    return Colors;
}

// Needs one byte per pixel, as in Format_Indexed8. It copies width() bytes of each row, because
// QImage pads its rows to 4 bytes and the padding must stay out of the comparison.
std::vector<uint8_t> IndicesOf(const QImage& Picture) {
    std::vector<uint8_t> Indices;
    for (int Y = 0; Y < Picture.height(); ++Y)
        Indices.insert(Indices.end(), Picture.constScanLine(Y), Picture.constScanLine(Y) + Picture.width());
    return Indices;
}

// Components that 5 bits (and for green 6 bits too) hold exactly, widened to the full range, so
// that 16-bit files give them back unchanged.
const std::vector<BmpColor> SixColors = {{0xFF, 0x10, 0x08}, {0x10, 0xFF, 0x3A}, {0x29, 0x10, 0xE6},
                                         {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x84, 0x08, 0xB5}};

// 5 x 3, so that the rows of every kind need padding; no two rows alike, even reduced to two
// colours, so that a file read upside down shows.
const std::vector<uint8_t> SmallIndices = {1, 0, 2, 3, 4, 5, 1, 1, 0, 2, 3, 4, 5, 0, 0};

// Keeps the first ColorCount colours (1 to 6) and folds the indices into them. With 2 colours the
// rows become 1 0 0 1 0, 1 1 1 0 0 and 1 0 1 0 0, still all different.
BmpPicture SmallPicture(size_t ColorCount) {
    BmpPicture Picture{5, 3, {SixColors.begin(), SixColors.begin() + static_cast<std::ptrdiff_t>(ColorCount)}, {}};
    for (const uint8_t Index : SmallIndices)
        Picture.Indices.push_back(static_cast<uint8_t>(Index % ColorCount));
    return Picture;
}

// Entry 0 is half transparent and entry 2 fully transparent, yet entry 2 keeps its colour: the
// comparison covers all four components, so a reader that blanks the colour of invisible pixels
// fails.
BmpPicture TranslucentPicture() {
    BmpPicture Picture = SmallPicture(SixColors.size());
    Picture.Colors[0].Alpha = 0x80;
    Picture.Colors[2].Alpha = 0x00;
    return Picture;
}

// The expected side of a comparison, in the same order as the QImage overload: top row first,
// whatever order the file stores its rows in.
std::vector<QRgb> ColorsOf(const BmpPicture& Picture) {
    std::vector<QRgb> Colors;
    for (int32_t Y = 0; Y < Picture.Height; ++Y)
        for (int32_t X = 0; X < Picture.Width; ++X)
            Colors.push_back(Argb(Picture.ColorAt(X, Y)));
    return Colors;
}

// The small picture's rows, bottom first, as run-length codes that use runs, pixels given one by
// one (padded when their bytes are odd), end-of-line and end-of-bitmap.
const Bytes SmallPictureRle8 = {0, 3, 3, 4, 5, 0, 2, 0, 0, 0, 1, 5, 2, 1, 1,
                                0, 1, 2, 0, 0, 0, 5, 1, 0, 2, 3, 4, 0, 0, 1};
// The bottom row is three single pixels, 3 4 5 in two bytes, then a run of two 0s. The middle row
// is runs only: 5, then 1 1, then 0 2 from the byte 0x02, whose halves alternate. The top row
// gives five pixels in three bytes, so a zero byte pads them before the final 0, 1.
const Bytes SmallPictureRle4 = {0, 3,    0x34, 0x50, 2, 0x00, 0,    0,    1,    0x50, 2, 0x11,
                                2, 0x02, 0,    0,    0, 5,    0x10, 0x23, 0x40, 0,    0, 1};

// A file and the picture it was built from, which decoding must give back.
struct KindCase {
    std::string Name;
    Bytes File;
    BmpPicture Expected;
    // Whether the decoded picture must keep indices (Format_Indexed8) rather than direct colours.
    bool Indexed;
};

// Builds the same small picture in each bit depth, header size and row order. The braces after the
// kind hold the header size, then whether the rows run top-down, then whether the table holds just
// the colours used.
std::vector<KindCase> KindCases() {
    // One bit per pixel can tell two colours apart, so the 1-bit files get this smaller picture.
    const BmpPicture Two = SmallPicture(2);
    const BmpPicture Six = SmallPicture(SixColors.size());
    // Goes into files whose header has room for an alpha mask, 56 and 124 bytes; the other files
    // get opaque colours.
    const BmpPicture Translucent = TranslucentPicture();
    return {
        {"1 bit", BuildBmp(Two, BmpKind::Bits1), Two, true},
        {"4 bits", BuildBmp(Six, BmpKind::Bits4), Six, true},
        {"8 bits", BuildBmp(Six, BmpKind::Bits8), Six, true},
        {"16 bits 5-5-5", BuildBmp(Six, BmpKind::Rgb555), Six, false},
        {"16 bits 5-5-5 bit fields", BuildBmp(Six, BmpKind::Fields555), Six, false},
        {"16 bits 5-6-5 bit fields", BuildBmp(Six, BmpKind::Fields565), Six, false},
        {"24 bits", BuildBmp(Six, BmpKind::Bits24), Six, false},
        {"32 bits, the fourth byte not alpha", BuildBmp(Six, BmpKind::Bits32), Six, false},
        {"32 bits bit fields", BuildBmp(Six, BmpKind::Fields32), Six, false},
        {"8 bits top-down", BuildBmp(Six, BmpKind::Bits8, {40, true}), Six, true},
        {"16 bits top-down", BuildBmp(Six, BmpKind::Rgb555, {40, true}), Six, false},
        {"24 bits top-down", BuildBmp(Six, BmpKind::Bits24, {40, true}), Six, false},
        {"1 bit, core header", BuildBmp(Two, BmpKind::Bits1, {12}), Two, true},
        {"8 bits, core header", BuildBmp(Six, BmpKind::Bits8, {12}), Six, true},
        {"8 bits, core header with only the colours used", BuildBmp(Six, BmpKind::Bits8, {12, false, true}), Six, true},
        {"24 bits, core header", BuildBmp(Six, BmpKind::Bits24, {12}), Six, false},
        {"16 bits 5-6-5, masks in a 52-byte header", BuildBmp(Six, BmpKind::Fields565, {52}), Six, false},
        {"32 bits with alpha, masks in a 56-byte header", BuildBmp(Translucent, BmpKind::Fields32, {56}), Translucent,
         false},
        {"4 bits, OS/2 header", BuildBmp(Six, BmpKind::Bits4, {64}), Six, true},
        {"24 bits, OS/2 header", BuildBmp(Six, BmpKind::Bits24, {64}), Six, false},
        {"24 bits, V4 header", BuildBmp(Six, BmpKind::Bits24, {108}), Six, false},
        {"8 bits, V5 header", BuildBmp(Six, BmpKind::Bits8, {124}), Six, true},
        {"32 bits with alpha, V5 header", BuildBmp(Translucent, BmpKind::Fields32, {124}), Translucent, false},
        {"RLE8", BuildRleBmp(8, 5, 3, SixColors, SmallPictureRle8), Six, true},
        {"RLE4", BuildRleBmp(4, 5, 3, SixColors, SmallPictureRle4), Six, true},
    };
}

TEST(BitmapFileDecode, ReadsEveryKindToTheColoursItHolds) {
    for (const KindCase& Case : KindCases()) {
        SCOPED_TRACE(Case.Name);
        const QImage Picture = Decoded(Case.File);
        // The size must match before the pixels are compared; a wrong one ends the test at this
        // case.
        ASSERT_EQ(Picture.size(), QSize(Case.Expected.Width, Case.Expected.Height));
        // Compares two truths, so it fails both when an indexed file is expanded to colours and
        // when a direct-colour file comes back indexed.
        EXPECT_EQ(Picture.format() == QImage::Format_Indexed8, Case.Indexed) << Picture.format();
        EXPECT_EQ(ColorsOf(Picture), ColorsOf(Case.Expected));
    }
}

// Where a channel sits in a pixel word; Width 0 for a channel the file does not hold.
struct ChannelBits {
    int Shift = 0;
    int Width = 0;
};

// A pixel layout to decode: where each channel sits in the 16-bit or 32-bit word, and how the file
// tells the reader so.
struct WideningCase {
    std::string Name;
    int BitCount;
    ChannelBits Red, Green, Blue, Alpha;
    // False writes no masks, so the reader must take the default layout of the bit count; the
    // channels listed in such a case spell out that layout for the expected colours.
    bool WithMasks = true;
    uint32_t HeaderSize = 40;
};

// Width 5 at shift 11 gives 0x1F << 11 = 0xF800, and width 0 gives 0, the mask of a channel the
// file lacks. The width must stay below 32, or the shift is undefined.
uint32_t MaskOf(ChannelBits Channel) { return ((uint32_t{1} << Channel.Width) - 1) << Channel.Shift; }

// A channel's value over the whole range: 255 x Value / its largest value, rounded to nearest.
int Widened(uint32_t Value, int Width) { return static_cast<int>(std::lround(255.0 * Value / ((1 << Width) - 1))); }

// One pixel for each value of the widest channel; each channel runs through all of its own values.
struct WideningPicture {
    BmpWords File;
    std::vector<QRgb> Expected;
};

// Builds a picture one row high, with 1 << Widest pixels: 5-6-5 makes 64 of them. The words for
// the file and the colours expected from it come out of the same loop, so they stay in step.
WideningPicture PictureFor(const WideningCase& Case) {
    const ChannelBits* Channels[] = {&Case.Red, &Case.Green, &Case.Blue, &Case.Alpha};
    int Widest = 0;
    for (const ChannelBits* Channel : Channels)
        Widest = std::max(Widest, Channel->Width);
    WideningPicture Picture;
    // No masks at first; they are filled in below when the case has them.
    Picture.File = {Case.BitCount, 1 << Widest, 1, std::nullopt, {}};
    if (Case.WithMasks)
        Picture.File.Masks = BmpMasks{MaskOf(Case.Red), MaskOf(Case.Green), MaskOf(Case.Blue), MaskOf(Case.Alpha)};
    for (uint32_t Step = 0; Step < uint32_t{1} << Widest; ++Step) {
        uint32_t Word = 0;
        // What a channel without bits must read as: 0 for a colour, 255 for alpha, so that the
        // pixel is opaque.
        int Components[4] = {0, 0, 0, 255};
        for (size_t Index = 0; Index < 4; ++Index) {
            const ChannelBits& Channel = *Channels[Index];
            // Keeps the default component, and keeps Widened from dividing by (1 << 0) - 1 = 0.
            if (Channel.Width == 0)
                continue;
            // Takes the top bits of Step, so a narrow channel moves more slowly but still reaches
            // its largest value. In 5-6-5 the steps 62 and 63 both give red 31; in 1-5-5-5 alpha
            // is 0 for the first 16 pixels and 1 for the other 16.
            const uint32_t Value = Step >> (Widest - Channel.Width);
            Word |= Value << Channel.Shift;
            // Rounding matters here: 3 of 31 is 24.68 and must read 25, whereas shifting the bits
            // up and repeating the high ones gives 24.
            Components[Index] = Widened(Value, Channel.Width);
        }
        Picture.File.Words.push_back(Word);
        Picture.Expected.push_back(qRgba(Components[0], Components[1], Components[2], Components[3]));
    }
    return Picture;
}

// Each pair is a channel's shift and width, in the order red, green, blue, alpha; an empty pair is
// a channel the file lacks. After them come WithMasks and the header size where they differ from
// true and 40.
const std::vector<WideningCase> WideningCases = {
    {"16 bits without bit fields: 5-5-5", 16, {10, 5}, {5, 5}, {0, 5}, {}, false},
    {"16 bits, 5-5-5 bit fields", 16, {10, 5}, {5, 5}, {0, 5}, {}},
    {"16 bits, 5-6-5 bit fields", 16, {11, 5}, {5, 6}, {0, 5}, {}},
    {"16 bits, 5-6-5 in a 52-byte header", 16, {11, 5}, {5, 6}, {0, 5}, {}, true, 52},
    {"16 bits, 4-4-4-4 with alpha, V5 header", 16, {8, 4}, {4, 4}, {0, 4}, {12, 4}, true, 124},
    {"16 bits, 1-5-5-5 with alpha, 56-byte header", 16, {10, 5}, {5, 5}, {0, 5}, {15, 1}, true, 56},
    {"16 bits, a channel without a mask reads 0", 16, {10, 5}, {}, {0, 5}, {}},
    {"32 bits, 3-3-2 bit fields", 32, {5, 3}, {2, 3}, {0, 2}, {}},
    {"32 bits, 6-6-6 at odd places, V4 header", 32, {21, 6}, {13, 6}, {3, 6}, {}, true, 108},
    {"32 bits, 8-8-8 with blue highest", 32, {0, 8}, {8, 8}, {24, 8}, {}},
    {"32 bits without bit fields", 32, {16, 8}, {8, 8}, {0, 8}, {}, false},
};

TEST(BitmapFileDecode, WidensEveryChannelToTheFullRangeWhateverItsWidth) {
    for (const WideningCase& Case : WideningCases) {
        SCOPED_TRACE(Case.Name);
        const WideningPicture Picture = PictureFor(Case);
        const QImage Result = Decoded(BuildWordBmp(Picture.File, {Case.HeaderSize}));
        // The colours alone would not show an alpha channel that the reader added and filled with
        // 255.
        EXPECT_EQ(Result.hasAlphaChannel(), Case.Alpha.Width > 0);
        EXPECT_EQ(ColorsOf(Result), Picture.Expected);
    }
}

// Both depths hold the same picture, so both must give the same bytes: the 4-bit pixels are
// expected one to a byte, with the six table entries in their order.
TEST(BitmapFileDecode, RunLengthEncodedFilesKeepTheirIndicesAndColourTable) {
    for (const int BitCount : {4, 8}) {
        SCOPED_TRACE(BitCount);
        const QImage Picture =
            Decoded(BuildRleBmp(BitCount, 5, 3, SixColors, BitCount == 4 ? SmallPictureRle4 : SmallPictureRle8));
        EXPECT_EQ(IndicesOf(Picture), SmallIndices);
        EXPECT_EQ(Picture.colorTable(), TableOf(SixColors));
    }
}

// Entry 0 stands out, so that a pixel left as whatever the memory held cannot pass for it.
const std::vector<BmpColor> RleColors = {
    {0x12, 0x9A, 0x56}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}};

// The codes of one run-length encoded picture and the indices they must leave, including where
// they skip, overshoot or break off.
struct RleCase {
    std::string Name;
    int BitCount;
    int32_t Width;
    int32_t Height;
    // The codes alone; BuildRleBmp puts the headers and RleColors before them.
    Bytes Codes;
    std::vector<uint8_t> Expected; // top row first
};

// Codes fill the picture from the bottom row up, while Expected starts at the top. In the first
// case 2, 1 puts two 1s in the bottom row, 0, 0 goes to the start of the next row, and 0, 2, 3, 1
// moves 3 right and 1 up. Then 2, 2 writes columns 3 and 4 of the second row from the top, and 0,
// 1 ends the picture. A run in RLE4 alternates the two halves of its byte: 5, 0x12 is 1 2 1 2 1.
const std::vector<RleCase> RleCases = {
    {"RLE8 end-of-line, delta and end-of-bitmap skip pixels",
     8,
     6,
     4,
     {2, 1, 0, 0, 0, 2, 3, 1, 2, 2, 0, 1},
     {0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 2, 2, 0, /**/ 0, 0, 0, 0, 0, 0, /**/ 1, 1, 0, 0, 0, 0}},
    {"RLE4 end-of-line, delta and end-of-bitmap skip pixels",
     4,
     7,
     3,
     {5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x21, 0x20, 0, 0, 2, 0x11, 0, 1},
     {1, 1, 0, 0, 0, 0, 0, /**/ 0, 0, 2, 1, 2, 0, 0, /**/ 1, 2, 1, 2, 1, 0, 0}},
    {"a run past the row's end is cut there", 8, 4, 2, {6, 1, 0, 0, 1, 2, 0, 1}, {2, 0, 0, 0, /**/ 1, 1, 1, 1}},
    {"an RLE4 run past the row's end is cut there",
     4,
     4,
     2,
     {7, 0x12, 0, 0, 1, 0x30, 0, 1},
     {3, 0, 0, 0, /**/ 1, 2, 1, 2}},
    {"pixels given one by one past the row's end are cut there",
     8,
     4,
     2,
     {0, 6, 1, 2, 3, 1, 2, 3, 0, 0, 1, 2, 0, 1},
     {2, 0, 0, 0, /**/ 1, 2, 3, 1}},
    {"a delta past the row's end drops the row's remaining pixels",
     8,
     4,
     2,
     {0, 2, 9, 0, 1, 1, 0, 0, 1, 2, 0, 1},
     {2, 0, 0, 0, /**/ 0, 0, 0, 0}},
    {"a delta past the last row ends the picture", 8, 4, 2, {1, 1, 0, 2, 0, 5, 1, 2}, {0, 0, 0, 0, /**/ 1, 0, 0, 0}},
    {"an end-of-line past the last row ends the picture",
     8,
     4,
     2,
     {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1},
     {2, 2, 2, 2, /**/ 1, 1, 1, 1}},
    {"codes ending without end-of-bitmap", 8, 4, 2, {2, 1}, {0, 0, 0, 0, /**/ 1, 1, 0, 0}},
    {"codes cut inside a run", 8, 4, 2, {2, 1, 3}, {0, 0, 0, 0, /**/ 1, 1, 0, 0}},
    {"codes cut inside pixels given one by one", 8, 4, 2, {0, 4, 1, 2}, {0, 0, 0, 0, /**/ 1, 2, 0, 0}},
    {"codes cut inside a delta", 8, 4, 2, {1, 1, 0, 2, 1}, {0, 0, 0, 0, /**/ 1, 0, 0, 0}},
    {"no codes at all", 8, 4, 2, {}, {0, 0, 0, 0, /**/ 0, 0, 0, 0}},
};

TEST(BitmapFileDecode, PixelsTheCodesDoNotReachAreEntryZero) {
    for (const RleCase& Case : RleCases) {
        SCOPED_TRACE(Case.Name);
        const QImage Picture = Decoded(BuildRleBmp(Case.BitCount, Case.Width, Case.Height, RleColors, Case.Codes));
        ASSERT_EQ(Picture.size(), QSize(Case.Width, Case.Height));
        // IndicesOf reads a byte per pixel, so the format has to be settled before it is called.
        ASSERT_EQ(Picture.format(), QImage::Format_Indexed8);
        EXPECT_EQ(Picture.colorTable(), TableOf(RleColors));
        EXPECT_EQ(IndicesOf(Picture), Case.Expected);
        // The same expectation again as colours, so that skipped pixels are also seen to show
        // entry 0's colour.
        std::vector<QRgb> Colors;
        for (const uint8_t Index : Case.Expected)
            Colors.push_back(Argb(RleColors[Index]));
        EXPECT_EQ(ColorsOf(Picture), Colors);
    }
}

// Index 5 needs six entries where the file has two. The indices must come back as they are,
// neither clamped nor refused, and the table must grow just far enough to cover the largest.
TEST(BitmapFileDecode, AColourTableTooShortForTheIndicesGrowsWithOpaqueBlack) {
    const std::vector<BmpColor> TwoColors(RleColors.begin(), RleColors.begin() + 2);
    const BmpPicture Picture{3, 1, TwoColors, {1, 0, 5}};
    // The same three pixels in three forms; the RLE8 codes are three runs of one pixel, 1, 0 and
    // 5, then the end of the bitmap.
    const std::vector<std::pair<std::string, Bytes>> Files = {
        {"uncompressed", BuildBmp(Picture, BmpKind::Bits8)},
        {"RLE8", BuildRleBmp(8, 3, 1, TwoColors, {1, 1, 1, 0, 1, 5, 0, 1})},
        {"core header with only the colours used", BuildBmp(Picture, BmpKind::Bits8, {12, false, true})},
    };
    QList<QRgb> Expected = TableOf(TwoColors);
    // Entries 2 to 5 become black, and qRgb makes them opaque.
    Expected.resize(6, qRgb(0, 0, 0));
    for (const auto& [Name, File] : Files) {
        SCOPED_TRACE(Name);
        const QImage Result = Decoded(File);
        EXPECT_EQ(IndicesOf(Result), Picture.Indices);
        EXPECT_EQ(Result.colorTable(), Expected);
    }
}

// The bytes from From up to but not including To; both must lie within the file.
Bytes Slice(const Bytes& File, size_t From, size_t To) {
    return {File.begin() + static_cast<std::ptrdiff_t>(From), File.begin() + static_cast<std::ptrdiff_t>(To)};
}

// Takes the file by value, so the caller's bytes stay unchanged and one built file can serve
// several edits.
Bytes With32(Bytes File, size_t At, int32_t Value) {
    PutInt32(File, At, Value);
    return File;
}

// The codes hold nothing but the end of the bitmap, so the file stays tiny however large a picture
// its header claims.
Bytes RleSized(int32_t Width, int32_t Height) { return BuildRleBmp(8, Width, Height, RleColors, {0, 1}); }

// Each file must fail with its own message, not merely fail: a file refused for another reason
// than the one it was made for fails this test.
TEST(BitmapFileDecode, SaysWhyItRefusesAFile) {
    for (const HostileBitmap& Case : HostileBitmaps()) {
        SCOPED_TRACE(Case.Name);
        EXPECT_ERROR(Decoded(Case.File), Exception, Case.Message);
    }
}

// Sets the offset of the pixels to 0, which points at the file's first bytes. Taken literally, the
// headers would be read as pixels; the expected indices appear when reading starts right after the
// colour table instead.
TEST(BitmapFileDecode, PixelDataSaidToStartInsideTheHeadersFollowsThem) {
    const std::vector<Bytes> Files = {BuildBmp(SmallPicture(SixColors.size()), BmpKind::Bits8),
                                      BuildRleBmp(8, 5, 3, SixColors, SmallPictureRle8)};
    for (const Bytes& File : Files)
        EXPECT_EQ(IndicesOf(Decoded(With32(File, BmpPixelsOffsetField, 0))), SmallIndices);
}

// 32768 is one more than a signed 16-bit number holds, so a width kept in one would come out
// negative.
TEST(BitmapFileDecode, APictureMayBe32768PixelsWide) { EXPECT_EQ(Decoded(RleSized(32768, 1)).size(), QSize(32768, 1)); }

// Sends the bytes through a real file, and expects the indices and table that the decoding test
// above finds in the same codes.
TEST(BitmapFileLoad, ReadsAFileAsDecodeReadsItsBytes) {
    TestFolder Folder;
    const Bytes File = BuildRleBmp(8, 5, 3, SixColors, SmallPictureRle8);
    const QImage Loaded = TPictureFile::Load(Folder.Write("picture.bmp", File), TPictureFormat::Bmp);
    EXPECT_EQ(IndicesOf(Loaded), SmallIndices);
    EXPECT_EQ(Loaded.colorTable(), TableOf(SixColors));
}

// Two kinds of failure are kept apart: a path that cannot be read as a regular file raises
// EInOutError, while a file that is read but holds no complete BMP raises Exception.
TEST(BitmapFileLoad, RaisesTheInputOutputErrorOrTheInvalidFileError) {
    TestFolder Folder;
    EXPECT_ERROR(TPictureFile::Load(Folder.PathOf("missing.bmp"), TPictureFormat::Bmp), EInOutError, "File not found");
    EXPECT_ERROR(TPictureFile::Load(Folder.Path(), TPictureFormat::Bmp), EInOutError,
                 "The file is a folder, not a regular file");
    // Opening a named pipe for reading normally waits for a writer, so a loader that opened it
    // before checking its kind could hang here instead of raising the error.
    const TNamedPipe Pipe(Folder.PathOf("pipe.bmp"));
    EXPECT_ERROR(TPictureFile::Load(Pipe.Path(), TPictureFormat::Bmp), EInOutError,
                 "The file is a named pipe, not a regular file");
    EXPECT_ERROR(TPictureFile::Load(Folder.Write("empty.bmp", {}), TPictureFormat::Bmp), Exception, NotABmp);
    // The first two letters are right, so the message differs from the empty file's: it tells
    // where the bytes end.
    EXPECT_ERROR(TPictureFile::Load(Folder.Write("text.bmp", {'B', 'M', '?'}), TPictureFormat::Bmp), Exception,
                 "The BMP file is cut short: it ends after 3 bytes, inside its headers.");
}

QList<QRgb> GamePaletteTable() {
    QList<QRgb> Table;
    for (const TRgb& Color : GamePalette())
        Table.push_back(qRgb(Color.Red, Color.Green, Color.Blue));
    return Table;
}

// A sub-mip as the window exports it: indices into the game palette.
QImage SubMipPicture(int Width, int Height) {
    QImage Picture(Width, Height, QImage::Format_Indexed8);
    Picture.setColorTable(GamePaletteTable());
    // One step right adds 7 and one step down adds 13, modulo 256, so swapped axes, reversed rows
    // and shifted columns change the indices. In the 40 x 24 picture the last pixel is 273 + 299 =
    // 572, which wraps to 60.
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Picture.scanLine(Y)[X] = static_cast<uchar>((7 * X + 13 * Y) % 256);
    return Picture;
}

// BMP rows are padded to whole 4-byte units. Six pixels of 8 bits are 48 bits: (48 + 31) / 32 = 2
// units, so 8 bytes, of which two are padding.
size_t RowBytes(int Width, int BitCount) { return static_cast<size_t>((Width * BitCount + 31) / 32 * 4); }

TEST(BitmapFileSave, ASubMipComesBackWithTheSameIndicesAndPalette) {
    // Of these widths 6 alone is no multiple of 4, so that picture checks that the row padding is
    // written and skipped again.
    const QSize Sizes[] = {{8, 8}, {6, 2}, {40, 24}, {1024, 1024}};
    TestFolder Folder;
    for (const QSize& Size : Sizes) {
        SCOPED_TRACE(testing::Message() << Size.width() << " x " << Size.height());
        const QImage Picture = SubMipPicture(Size.width(), Size.height());
        // Every size is saved to the same path, so each picture after the first replaces an
        // earlier file, a longer one in the case of 6 x 2.
        const std::string Path = Folder.PathOf("sub-mip.bmp");
        TPictureFile::Save(Path, Picture, TPictureFormat::Bmp);
        const QImage Loaded = TPictureFile::Load(Path, TPictureFormat::Bmp);
        ASSERT_EQ(Loaded.format(), QImage::Format_Indexed8);
        EXPECT_EQ(Loaded.size(), Size);
        EXPECT_EQ(Loaded.colorTable(), GamePaletteTable());
        EXPECT_EQ(IndicesOf(Loaded), IndicesOf(Picture));
    }
}

TEST(BitmapFileSave, WritesEightBitsWithTheWholeColourTable) {
    TestFolder Folder;
    const std::string Path = Folder.PathOf("sub-mip.bmp");
    TPictureFile::Save(Path, SubMipPicture(6, 2), TPictureFormat::Bmp);
    const Bytes File = ReadFileBytes(Path);
    // The headers, 256 table entries of 4 bytes and two rows of 8 bytes, with nothing after them.
    // An ASSERT, because the slices below would run past the end of a shorter file.
    ASSERT_EQ(File.size(), BmpColorTableAt + 4 * 256 + 2 * RowBytes(6, 8));
    EXPECT_EQ(GetInt32(File, BmpHeaderSizeField), 40);
    EXPECT_EQ(GetInt16(File, BmpBitCountField), 8);
    // 0 is the BMP code for uncompressed pixels.
    EXPECT_EQ(GetInt32(File, BmpCompressionField), 0);
    EXPECT_EQ(GetInt32(File, BmpColorsUsedField), 256);
    EXPECT_EQ(GetInt32(File, BmpPixelsOffsetField), static_cast<int32_t>(BmpColorTableAt + 4 * 256));
    for (size_t Index = 0; Index < GamePalette().size(); ++Index) {
        const TRgb& Color = GamePalette()[Index];
        // A table entry is stored as blue, green, red and a reserved zero, the reverse of the
        // order in TRgb.
        const Bytes Expected = {static_cast<uint8_t>(Color.Blue), static_cast<uint8_t>(Color.Green),
                                static_cast<uint8_t>(Color.Red), 0};
        const size_t Entry = BmpColorTableAt + 4 * Index;
        EXPECT_EQ(Slice(File, Entry, Entry + 4), Expected) << "entry " << Index;
    }
}

// The picture has three colours, but the file must declare and hold 256, so the place of the
// pixels does not depend on how many colours are used.
TEST(BitmapFileSave, PadsAShorterColourTableWithBlack) {
    QImage Picture(2, 2, QImage::Format_Indexed8);
    Picture.setColorTable({qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)});
    Picture.scanLine(0)[0] = 2;
    Picture.scanLine(0)[1] = 0;
    Picture.scanLine(1)[0] = 1;
    Picture.scanLine(1)[1] = 2;
    TestFolder Folder;
    const std::string Path = Folder.PathOf("short.bmp");
    TPictureFile::Save(Path, Picture, TPictureFormat::Bmp);

    const Bytes File = ReadFileBytes(Path);
    EXPECT_EQ(GetInt16(File, BmpBitCountField), 8);
    EXPECT_EQ(GetInt32(File, BmpColorsUsedField), 256);
    // Entry 2 starts 8 bytes into the table, and its colour 70, 80, 90 is stored blue first.
    EXPECT_EQ(Slice(File, BmpColorTableAt + 8, BmpColorTableAt + 12), (Bytes{90, 80, 70, 0}));
    // Entries 3 to 255 are 253 entries of 4 zero bytes.
    EXPECT_EQ(Slice(File, BmpColorTableAt + 12, BmpColorTableAt + 4 * 256), Bytes(4 * 253, 0));

    const QImage Loaded = TPictureFile::Load(Path, TPictureFormat::Bmp);
    // The file does not record that three colours were given, so the loaded table has all 256
    // entries, the added ones opaque black.
    QList<QRgb> Expected = Picture.colorTable();
    Expected.resize(256, qRgb(0, 0, 0));
    EXPECT_EQ(Loaded.colorTable(), Expected);
    EXPECT_EQ(IndicesOf(Loaded), IndicesOf(Picture));
}

// Indexed pictures are written with 8 bits, even one of two colours, and direct colours with 24.
// Three pixels of 24 bits take 9 bytes, so these rows need padding to 12.
TEST(BitmapFileSave, WritesEachKindOfPictureWithTheBitsItNeeds) {
    QImage Rgb(3, 2, QImage::Format_RGB32);
    QImage Translucent(3, 2, QImage::Format_ARGB32);
    QImage Mono(3, 2, QImage::Format_Mono);
    Mono.setColorTable({qRgb(200, 10, 10), qRgb(10, 10, 200)});
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X) {
            Rgb.setPixel(X, Y, qRgb(40 * X, 100 * Y, 7));
            Translucent.setPixel(X, Y, qRgba(40 * X, 100 * Y, 7, 128));
            // For a picture with a colour table setPixel takes the index, not a colour; here the
            // two entries form a chequerboard.
            Mono.setPixel(X, Y, static_cast<uint>((X + Y) % 2));
        }
    struct SaveCase {
        std::string Name;
        QImage Picture;
        // The bits per pixel expected in the written header.
        int BitCount;
        // The format expected after loading the file again.
        QImage::Format Loaded;
    };
    const SaveCase Cases[] = {
        {"RGB", Rgb, 24, QImage::Format_RGB32},
        {"RGB with alpha, which is dropped", Translucent, 24, QImage::Format_RGB32},
        {"two colours", Mono, 8, QImage::Format_Indexed8},
    };
    TestFolder Folder;
    for (const SaveCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Path = Folder.PathOf("picture.bmp");
        TPictureFile::Save(Path, Case.Picture, TPictureFormat::Bmp);
        EXPECT_EQ(GetInt16(ReadFileBytes(Path), BmpBitCountField), Case.BitCount);
        const QImage Loaded = TPictureFile::Load(Path, TPictureFormat::Bmp);
        EXPECT_EQ(Loaded.format(), Case.Loaded);
        // Converting the source to RGB32 looks up its table and sets alpha to 255 without changing
        // the colours, which is what a file without alpha can give back.
        EXPECT_EQ(ColorsOf(Loaded), ColorsOf(Case.Picture.convertToFormat(QImage::Format_RGB32)));
    }
}

TEST(BitmapFileSave, ReplacesAnExistingFile) {
    TestFolder Folder;
    // The old file is far longer than the new one, so writing over its start without cutting it
    // would leave 100000 bytes and fail the size check.
    const std::string Path = Folder.Write("sub-mip.bmp", Bytes(100000, 0xAB));
    const QImage Picture = SubMipPicture(8, 8);
    TPictureFile::Save(Path, Picture, TPictureFormat::Bmp);
    EXPECT_EQ(ReadFileBytes(Path).size(), BmpColorTableAt + 4 * 256 + 8 * RowBytes(8, 8));
    EXPECT_EQ(IndicesOf(TPictureFile::Load(Path, TPictureFormat::Bmp)), IndicesOf(Picture));
}

// The folder of the first path does not exist, so the file cannot be created. The empty picture
// has a path that could be written, so its error comes from the picture itself.
TEST(BitmapFileSave, RaisesTheInputOutputErrorOrTheEmptyPictureError) {
    TestFolder Folder;
    EXPECT_ERROR(TPictureFile::Save(Folder.PathOf("missing/sub-mip.bmp"), SubMipPicture(8, 8), TPictureFormat::Bmp),
                 EInOutError, "File not found");
    EXPECT_ERROR(TPictureFile::Save(Folder.PathOf("empty.bmp"), QImage(), TPictureFormat::Bmp), Exception,
                 "Cannot save an empty picture as BMP.");
    // The refusal must come before the file is created, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("empty.bmp")));
}

} // namespace
