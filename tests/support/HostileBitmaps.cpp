/*
 * Makes small BMP files that decoding must refuse and pairs each with the exact message expected.
 * Four functions append their groups to one vector in a fixed order, mostly by building a sound
 * picture and then overwriting a header field or dropping bytes. The helpers that do this take the
 * file by value, so one base serves many cases. The sizes and offsets in the messages are literals
 * worked out from the 5 x 3 and 4 x 2 base pictures, so a change to these pictures means new
 * messages too.
 */
#include "tests/support/HostileBitmaps.h"

#include "tests/support/BmpBuilder.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

const std::string NotABmp = "Not a valid BMP file.";

// SmallPicture takes a prefix of these, so its count sets the length of the colour table: 6
// colours of 4 bytes give the 24 bytes named in the messages.
const std::vector<BmpColor> SixColors = {{0xFF, 0x10, 0x08}, {0x10, 0xFF, 0x3A}, {0x29, 0x10, 0xE6},
                                         {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x84, 0x08, 0xB5}};

// 5 x 3, so that rows need padding: 8-bit rows of 8 bytes, 24-bit rows of 16.
BmpPicture SmallPicture(size_t ColorCount) {
    // ColorCount must be 1 to 6: 0 would divide by zero below, and more would read past SixColors.
    // With 2 the indices run 0, 1, 0, 1 and so fit a 1-bit picture.
    BmpPicture Picture{5, 3, {SixColors.begin(), SixColors.begin() + static_cast<std::ptrdiff_t>(ColorCount)}, {}};
    for (size_t Pixel = 0; Pixel < 15; ++Pixel)
        Picture.Indices.push_back(static_cast<uint8_t>(Pixel % ColorCount));
    return Picture;
}

// Size must not exceed the file's own, since resize would then append zero bytes instead of
// cutting.
Bytes Cut(Bytes File, size_t Size) {
    File.resize(Size);
    return File;
}

// Changes its own copy and returns it, so calls can be nested to set several fields, as the large
// picture's width and height are.
Bytes With32(Bytes File, size_t At, int32_t Value) {
    PutInt32(File, At, Value);
    return File;
}

Bytes With16(Bytes File, size_t At, int32_t Value) {
    PutInt16(File, At, Value);
    return File;
}

// The pixel data is just 0, 1, the end-of-bitmap code, so the file stays tiny whatever sides it
// claims and the expected refusal rests on the header alone.
Bytes RleSized(int32_t Width, int32_t Height) {
    return BuildRleBmp(8, Width, Height, {SixColors.begin(), SixColors.begin() + 4}, {0, 1});
}

// Two zero pixels are enough, as these cases are about the masks. A 40-byte header has no room for
// an alpha mask, so a case with one must pass a larger HeaderSize.
Bytes WithMasks(int BitCount, BmpMasks Masks, uint32_t HeaderSize = 40) {
    return BuildWordBmp({BitCount, 2, 1, Masks, {0, 0}}, {HeaderSize});
}

// 268435456 is 16384 x 16384, so a picture can pass the limit for a side and still be too large:
// 16385 x 16384 is 16384 pixels over.
std::string TooLarge(const std::string& Sides) {
    return "The BMP file's picture of " + Sides +
           " pixels is larger than this program reads: at most 32768 pixels a side and 268435456 in all.";
}

// Files cut short, and offsets past their end.
void CutFiles(std::vector<HostileBitmap>& Cases) {
    const Bytes Plain = BuildBmp(SmallPicture(6), BmpKind::Bits8);    // pixels at 78, 102 bytes
    const Bytes Plain24 = BuildBmp(SmallPicture(6), BmpKind::Bits24); // pixels at 54, 102 bytes
    const Bytes V5 = BuildBmp(SmallPicture(6), BmpKind::Bits8, {124});
    // The file header and core header end at 14 + 12 = 26, and the full table has 256 entries of 3
    // bytes, hence the 768 bytes expected after offset 26.
    const Bytes Core = BuildBmp(SmallPicture(6), BmpKind::Bits8, {12});
    // Two runs of four pixels, closed by an end of line and an end of bitmap. Headers, table and
    // codes take 54 + 16 + 8 = 78 bytes, so a pixel offset of 79 lies one byte past the end.
    const Bytes Rle = BuildRleBmp(8, 4, 2, {SixColors.begin(), SixColors.begin() + 4}, {4, 1, 0, 0, 4, 2, 0, 1});
    const Bytes Fields32 = BuildBmp(SmallPicture(6), BmpKind::Fields32);
    const std::string Short = "The BMP file is cut short: ";
    // Cuts to 101 bytes take away a single byte, so a check that is off by one would miss them.
    // The 16000 x 16000 picture has 256000000 pixels, below the size limit, so that it is refused
    // for its missing data and not for its sides.
    Cases.insert(Cases.end(),
                 {
                     {"only-the-signature", {'B', 'M'}, Short + "it ends after 2 bytes, inside its headers."},
                     {"file-header-cut", Cut(Plain, 10), Short + "it ends after 10 bytes, inside its headers."},
                     {"info-header-cut", Cut(Plain, 30), Short + "its headers need 54 bytes, the file has 30."},
                     {"v5-header-cut", Cut(V5, 114), Short + "its headers need 138 bytes, the file has 114."},
                     {"bit-field-masks-cut", Cut(Fields32, 60),
                      Short + "its bit-field masks need 12 bytes after offset 54, the file has 60."},
                     {"colour-table-cut", Cut(Plain, 64),
                      Short + "its colour table needs 24 bytes after offset 54, the file has 64."},
                     {"rle-colour-table-cut", Cut(Rle, 60),
                      Short + "its colour table needs 16 bytes after offset 54, the file has 60."},
                     {"core-colour-table-cut", Cut(Core, 100),
                      Short + "its colour table needs 768 bytes after offset 26, the file has 100."},
                     {"8-bit-pixels-cut", Cut(Plain, 101),
                      Short + "its pixels need 24 bytes after offset 78, the file has 101."},
                     {"24-bit-pixels-cut", Cut(Plain24, 101),
                      Short + "its pixels need 48 bytes after offset 54, the file has 101."},
                     {"pixel-offset-beyond-the-file", With32(Plain, BmpPixelsOffsetField, 103),
                      Short + "its pixels need 24 bytes after offset 103, the file has 102."},
                     {"rle-pixel-offset-beyond-the-file", With32(Rle, BmpPixelsOffsetField, 79),
                      Short + "its pixels start at offset 79, the file has 78."},
                     {"large-picture-little-data", With32(With32(Plain, BmpWidthField, 16000), BmpHeightField, 16000),
                      Short + "its pixels need 256000000 bytes after offset 78, the file has 102."},
                 });
}

// Headers that contradict themselves or the format.
void BrokenHeaders(std::vector<HostileBitmap>& Cases) {
    const Bytes Plain = BuildBmp(SmallPicture(6), BmpKind::Bits8);
    const Bytes Plain24 = BuildBmp(SmallPicture(6), BmpKind::Bits24);
    const Bytes Rle = BuildRleBmp(8, 4, 2, {SixColors.begin(), SixColors.begin() + 4}, {4, 1, 0, 0, 4, 2, 0, 1});
    // The colour table gets 256 declared entries, but the pixels start at 78, which leaves (78 -
    // 54) / 4 = 6. A negative height means top-down, so messages give it without its sign; the
    // most negative one must come out as 2147483648, which a 32-bit negation cannot hold. The
    // signature case stores 'B' and then 'A', because the shift binds before the or and the low
    // byte goes first.
    Cases.insert(
        Cases.end(),
        {
            {"empty", {}, NotABmp},
            {"one-byte", {'B'}, NotABmp},
            {"another-signature", With16(Plain, 0, 'B' | 'A' << 8), NotABmp},
            {"colour-table-shorter-than-the-header-says", With32(Plain, BmpColorsUsedField, 256),
             "The BMP file's colour table is shorter than its header says (6 of 256 entries)."},
            {"width-0", With32(Plain, BmpWidthField, 0), "The BMP file's picture has a width of 0 pixels."},
            {"negative-width", With32(Plain, BmpWidthField, -5), "The BMP file's picture has a width of -5 pixels."},
            {"height-0", With32(Plain, BmpHeightField, 0), "The BMP file's picture has a height of 0 pixels."},
            {"width-past-32768", RleSized(32769, 1), TooLarge("32769 x 1")},
            {"height-past-32768", RleSized(1, 32769), TooLarge("1 x 32769")},
            {"top-down-height-past-32768", With32(Plain, BmpHeightField, -32769), TooLarge("5 x 32769")},
            {"most-negative-height", With32(Plain, BmpHeightField, INT_MIN), TooLarge("5 x 2147483648")},
            {"more-than-256-mi-pixels", RleSized(16385, 16384), TooLarge("16385 x 16384")},
            {"largest-sides", RleSized(INT_MAX, INT_MAX), TooLarge("2147483647 x 2147483647")},
            {"two-planes", With16(Plain, BmpPlanesField, 2),
             "The BMP file's header gives 2 colour planes; BMP files have 1."},
            {"7-bits-per-pixel", With16(Plain, BmpBitCountField, 7),
             "The BMP file's header gives 7 bits per pixel, which no BMP file has."},
            {"rle8-with-4-bits", With16(Rle, BmpBitCountField, 4),
             "The BMP file's RLE8 compression does not go with 4 bits per pixel."},
            {"bit-fields-with-24-bits", With32(Plain24, BmpCompressionField, 3),
             "The BMP file's bit fields do not go with 24 bits per pixel."},
            {"more-than-256-colours", With32(Plain, BmpColorsUsedField, 257),
             "The BMP file's header gives 257 colours; a colour table has at most 256."},
            {"top-down-rle", With32(Rle, BmpHeightField, -2),
             "The BMP file is top-down, which run-length encoding does not allow."},
        });
}

// Well-formed kinds the program does not read.
void UnsupportedKinds(std::vector<HostileBitmap>& Cases) {
    const Bytes Plain = BuildBmp(SmallPicture(6), BmpKind::Bits8);
    // A 64-byte header gives the compression numbers another meaning: 3 is Huffman 1D and 4 is
    // RLE24 here, while after a 40-byte header they are bit fields and JPEG. Both numbers are
    // therefore tested with each header.
    const Bytes Os2Mono = BuildBmp(SmallPicture(2), BmpKind::Bits1, {64});
    const Bytes Os2Rgb = BuildBmp(SmallPicture(6), BmpKind::Bits24, {64});
    // The embedded pictures also get a bit count of 0, as the format asks of them, so the
    // compression is the one thing left to refuse.
    Cases.insert(Cases.end(),
                 {
                     {"unknown-header-size", With32(Plain, BmpHeaderSizeField, 50),
                      "BMP files with an info header of 50 bytes are not supported."},
                     {"2-bits-per-pixel", With16(Plain, BmpBitCountField, 2),
                      "BMP files of 2 bits per pixel are not supported."},
                     {"64-bits-per-pixel", With16(Plain, BmpBitCountField, 64),
                      "BMP files of 64 bits per pixel are not supported."},
                     {"embedded-jpeg", With16(With32(Plain, BmpCompressionField, 4), BmpBitCountField, 0),
                      "BMP files with an embedded JPEG picture are not supported."},
                     {"embedded-png", With16(With32(Plain, BmpCompressionField, 5), BmpBitCountField, 0),
                      "BMP files with an embedded PNG picture are not supported."},
                     {"os2-huffman", With32(Os2Mono, BmpCompressionField, 3),
                      "BMP files with Huffman 1D compression are not supported."},
                     {"os2-rle24", With32(Os2Rgb, BmpCompressionField, 4),
                      "BMP files with RLE24 compression are not supported."},
                     {"cmyk", With32(Plain, BmpCompressionField, 11), "BMP files of CMYK colours are not supported."},
                     {"unknown-compression", With32(Plain, BmpCompressionField, 77),
                      "BMP files with compression 77 are not supported."},
                 });
}

// Bit fields that cannot be decoded as they stand.
void BrokenMasks(std::vector<HostileBitmap>& Cases) {
    const std::string TooWide = "BMP files with colour channels wider than 8 bits are not supported ";
    Bytes Overlapping = BuildBmp(SmallPicture(6), BmpKind::Fields32);
    // With bit fields the red mask stands where a colour table would otherwise begin. Writing -1
    // sets its 32 bits, so it covers the green mask 0x0000FF00.
    PutInt32(Overlapping, BmpColorTableAt, -1);
    // Mask 0x00F00F00 has two runs of four bits with a gap between. 0x00FF0000 is one run, but it
    // occupies bits 16 to 23, which a 16-bit pixel does not have.
    Cases.insert(
        Cases.end(),
        {
            {"11-11-10-bit-fields", WithMasks(32, {0xFFE00000, 0x001FFC00, 0x000003FF}),
             TooWide + "(red 11, green 11, blue 10 bits)."},
            {"10-10-10-2-bit-fields", WithMasks(32, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 124),
             TooWide + "(red 10, green 10, blue 10, alpha 2 bits)."},
            {"mask-not-one-run", WithMasks(32, {0x00F00F00, 0x000000FF, 0xFF000000}),
             "The BMP file's red mask 0x00F00F00 is not one run of bits."},
            {"mask-past-16-bits", WithMasks(16, {0x00FF0000, 0x03E0, 0x001F}),
             "The BMP file's red mask 0x00FF0000 reaches past its 16 bits per pixel."},
            {"overlapping-masks", Overlapping,
             "The BMP file's red and green masks overlap (0xFFFFFFFF and 0x0000FF00)."},
            {"no-colour-masks", WithMasks(16, {0, 0, 0}), "The BMP file's red, green and blue masks are all 0."},
        });
}

} // namespace

// The groups follow one another in a fixed order, so a case keeps its index from run to run.
std::vector<HostileBitmap> HostileBitmaps() {
    std::vector<HostileBitmap> Cases;
    CutFiles(Cases);
    BrokenHeaders(Cases);
    UnsupportedKinds(Cases);
    BrokenMasks(Cases);
    return Cases;
}
