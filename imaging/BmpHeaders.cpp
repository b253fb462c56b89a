/*
 * Turns the headers at the start of a BMP file into checked fields, and raises an error at the
 * first thing it can't accept. The constructor runs private steps that share state through the
 * object's members: the raw fields come first, then the checks on them, then the masks, the colour
 * table and the start of the pixels. Each step relies on what earlier ones read or ruled out, so
 * their order matters. Sizes and offsets are kept in 64 bits, which lets the bounds checks add and
 * multiply values from the file without wrapping.
 */
#include "imaging/BmpHeaders.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

constexpr uint64_t FileHeaderSize = 14;
// The least file length at which the info header's own size, the four bytes after the file header,
// can be read.
constexpr uint64_t SizeFieldEnd = FileHeaderSize + 4;
constexpr uint64_t CoreHeaderSize = 12;
constexpr uint64_t InfoHeaderSize = 40;
constexpr uint64_t RgbMasksHeaderSize = 52;
constexpr uint64_t RgbaMasksHeaderSize = 56;
constexpr uint64_t Os2HeaderSize = 64;
constexpr uint64_t V4HeaderSize = 108;
constexpr uint64_t V5HeaderSize = 124;
constexpr uint64_t MasksAt = FileHeaderSize + InfoHeaderSize; // inside the larger headers, or after the 40-byte one
constexpr uint32_t MaxColors = 256;

// The compression field's codes; an OS/2 2.x header gives 3 and 4 meanings of its own.
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t BitFieldsCode = 3;
constexpr uint32_t Jpeg = 4;
constexpr uint32_t Png = 5;
constexpr uint32_t Os2Huffman = 3;
constexpr uint32_t Os2RunLength24 = 4;
constexpr uint32_t FirstCmyk = 11;
constexpr uint32_t LastCmyk = 13;

// In the order of Channels and of the mask arrays below, so one index serves for a channel, its
// mask and its name in an error.
const char* const ChannelNames[] = {"red", "green", "blue", "alpha"};
constexpr std::array<uint32_t, 4> Masks555 = {0x7C00, 0x03E0, 0x001F, 0};
constexpr std::array<uint32_t, 4> Masks888 = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};

[[noreturn]] void Refuse(const std::string& Message) { throw Exception(Message); }

[[noreturn]] void RefuseCut(const std::string& What) { Refuse("The BMP file is cut short: " + What + "."); }

// Part (the colour table, its pixels) needs Count bytes from At, which a file of Size lacks.
void RequireInside(const char* Part, const char* Verb, uint64_t Count, uint64_t At, size_t Size) {
    // A part that ends exactly at the end of the file passes. The sum can't wrap: At is at most a
    // little over 32 bits, and CheckSides has limited the picture before its bytes are counted.
    if (At + Count > Size)
        RefuseCut(std::string("its ") + Part + " " + Verb + " " + std::to_string(Count) + " bytes after offset " +
                  std::to_string(At) + ", the file has " + std::to_string(Size));
}

std::string Hex(uint32_t Value) {
    // Room for "0x", eight digits and the closing null.
    char Text[11];
    std::snprintf(Text, sizeof Text, "0x%08X", Value);
    return Text;
}

// ReadFields relies on this list: a size other than 12 is at least 40, so the 40-byte header's
// fields are all there to read.
bool KnownHeaderSize(uint64_t Size) {
    return Size == CoreHeaderSize || Size == InfoHeaderSize || Size == RgbMasksHeaderSize ||
           Size == RgbaMasksHeaderSize || Size == Os2HeaderSize || Size == V4HeaderSize || Size == V5HeaderSize;
}

bool Supported(uint32_t BitCount) {
    return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

// Called only for a code that CompressionFits turned down, which leaves 1, 2 and 3, so the last
// branch can only mean bit fields.
const char* CompressionName(uint32_t Compression) {
    return Compression == RunLength8 ? "RLE8" : Compression == RunLength4 ? "RLE4" : "bit fields";
}

bool CompressionFits(uint32_t Compression, uint32_t BitCount) {
    switch (Compression) {
    case RunLength8:
        return BitCount == 8;
    case RunLength4:
        return BitCount == 4;
    case BitFieldsCode:
        return BitCount == 16 || BitCount == 32;
    // CheckCompression has refused every code above 3 by now, so only 0, uncompressed, gets here,
    // and it goes with each supported bit count.
    default:
        return true;
    }
}

} // namespace

// CheckCompression comes before CheckPixelFormat so that an embedded JPEG or PNG, whose bit count
// may be 0, is reported as what it is. ReadMasks sets ColorsAt for ReadColorTable, and
// LocatePixels needs the final length of the table.
TBmpHeaders::TBmpHeaders(const uint8_t* File, size_t Size) {
    ReadHeaderSize(File, Size);
    ReadFields(File);
    CheckCompression();
    CheckPixelFormat();
    CheckSides();
    ReadMasks(File, Size);
    CheckMasks();
    ReadColorTable(File, Size);
    LocatePixels(Size);
}

// Rounds the bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3
// units, so 12 bytes for 9 of colour. The division must come before the multiplication, as it does
// the rounding.
size_t TBmpHeaders::RowBytes() const { return (static_cast<size_t>(SizeX) * Bits + 31) / 32 * 4; }

bool TBmpHeaders::Core() const { return HeaderSize == CoreHeaderSize; }

uint64_t TBmpHeaders::EntrySize() const { return Core() ? 3 : 4; }

bool TBmpHeaders::RunLength() const { return Compression == RunLength8 || Compression == RunLength4; }

// Code 3 has this one meaning only after CheckCompression has refused it under a 64-byte header.
bool TBmpHeaders::BitFields() const { return Compression == BitFieldsCode; }

void TBmpHeaders::ReadHeaderSize(const uint8_t* File, size_t Size) {
    if (Size < 2 || File[0] != 'B' || File[1] != 'M')
        Refuse("Not a valid BMP file.");
    if (Size < SizeFieldEnd)
        RefuseCut("it ends after " + std::to_string(Size) + " bytes, inside its headers");
    HeaderSize = readUInt32LE(File + FileHeaderSize);
    if (!KnownHeaderSize(HeaderSize))
        Refuse("BMP files with an info header of " + std::to_string(HeaderSize) + " bytes are not supported.");
    // Every later read at a fixed offset within the headers depends on this check; masks after a
    // 40-byte header get their own.
    if (Size < FileHeaderSize + HeaderSize)
        RefuseCut("its headers need " + std::to_string(FileHeaderSize + HeaderSize) + " bytes, the file has " +
                  std::to_string(Size));
}

// The core header has 16-bit sides (read signed, as most readers do), three-byte colours, no
// compression and no count of colours; the others begin with the 40-byte header's fields.
void TBmpHeaders::ReadFields(const uint8_t* File) {
    Offset = readUInt32LE(File + 10);
    // Returning early leaves Compression and ColorsUsed at 0, which later steps take as
    // uncompressed and as a full colour table.
    if (Core()) {
        SizeX = static_cast<int16_t>(readUInt16LE(File + 18));
        SizeY = static_cast<int16_t>(readUInt16LE(File + 20));
        Planes = readUInt16LE(File + 22);
        Bits = readUInt16LE(File + 24);
        return;
    }
    SizeX = static_cast<int32_t>(readUInt32LE(File + 18));
    SizeY = static_cast<int32_t>(readUInt32LE(File + 22));
    Planes = readUInt16LE(File + 26);
    Bits = readUInt16LE(File + 28);
    Compression = readUInt32LE(File + 30);
    ColorsUsed = readUInt32LE(File + 46);
}

void TBmpHeaders::CheckCompression() const {
    // The two OS/2 checks must precede the general ones: under this header 3 would otherwise pass
    // as bit fields, and 4 would be reported as JPEG.
    if (HeaderSize == Os2HeaderSize && Compression == Os2Huffman)
        Refuse("BMP files with Huffman 1D compression are not supported.");
    if (HeaderSize == Os2HeaderSize && Compression == Os2RunLength24)
        Refuse("BMP files with RLE24 compression are not supported.");
    if (Compression == Jpeg)
        Refuse("BMP files with an embedded JPEG picture are not supported.");
    if (Compression == Png)
        Refuse("BMP files with an embedded PNG picture are not supported.");
    if (Compression >= FirstCmyk && Compression <= LastCmyk)
        Refuse("BMP files of CMYK colours are not supported.");
    if (Compression > BitFieldsCode)
        Refuse("BMP files with compression " + std::to_string(Compression) + " are not supported.");
}

// 2 and 64 bits per pixel are kinds some programs write; other counts are no kind at all.
void TBmpHeaders::CheckPixelFormat() const {
    if (Bits == 2 || Bits == 64)
        Refuse("BMP files of " + std::to_string(Bits) + " bits per pixel are not supported.");
    if (!Supported(Bits))
        Refuse("The BMP file's header gives " + std::to_string(Bits) + " bits per pixel, which no BMP file has.");
    if (!CompressionFits(Compression, Bits))
        Refuse(std::string("The BMP file's ") + CompressionName(Compression) +
               (BitFields() ? " do not go with " : " compression does not go with ") + std::to_string(Bits) +
               " bits per pixel.");
    if (Planes != 1)
        Refuse("The BMP file's header gives " + std::to_string(Planes) + " colour planes; BMP files have 1.");
}

void TBmpHeaders::CheckSides() {
    FromTop = SizeY < 0;
    // SizeY is 64 bits wide, so even the lowest 32-bit height, -2147483648, can be negated; the
    // result then fails the MaxSide check.
    Rows = FromTop ? -SizeY : SizeY;
    if (SizeX < 1)
        Refuse("The BMP file's picture has a width of " + std::to_string(SizeX) + " pixels.");
    if (Rows < 1)
        Refuse("The BMP file's picture has a height of 0 pixels.");
    // Both limits are inclusive: 32768 x 8192 is exactly MaxPixels and passes, 32768 x 8193 does
    // not.
    if (SizeX > MaxSide || Rows > MaxSide || SizeX * Rows > MaxPixels)
        Refuse("The BMP file's picture of " + std::to_string(SizeX) + " x " + std::to_string(Rows) +
               " pixels is larger than this program reads: at most " + std::to_string(MaxSide) + " pixels a side and " +
               std::to_string(MaxPixels) + " in all.");
    if (FromTop && RunLength())
        Refuse("The BMP file is top-down, which run-length encoding does not allow.");
}

// Bit fields follow a 40-byte header and sit inside the larger ones that hold masks (alpha too
// from 56 bytes on); without them 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8, with no alpha.
void TBmpHeaders::ReadMasks(const uint8_t* File, size_t Size) {
    // Set for pictures without a table too, since LocatePixels takes it as the earliest place for
    // pixels.
    ColorsAt = FileHeaderSize + HeaderSize;
    std::array<uint32_t, 4> Masks = Bits == 16 ? Masks555 : Masks888;
    if (BitFields()) {
        if (HeaderSize == InfoHeaderSize) {
            RequireInside("bit-field masks", "need", 12, MasksAt, Size);
            // The masks push the table, or the pixels, from offset 54 to 66.
            ColorsAt += 12;
        }
        // Headers of 40 and 52 bytes give three masks, and alpha becomes 0. From 56 bytes on, the
        // fourth ends at offset 70, just where a 56-byte header does.
        const size_t Count = HeaderSize > RgbMasksHeaderSize ? 4 : 3;
        for (size_t Index = 0; Index < Masks.size(); ++Index)
            Masks[Index] = Index < Count ? readUInt32LE(File + MasksAt + 4 * Index) : 0;
    }
    for (size_t Index = 0; Index < Masks.size(); ++Index)
        Channels[Index] = TBmpChannel(Masks[Index]);
}

// The format asks for masks of one run each that do not overlap; channels of more than 8 bits
// would lose their low bits here, so they are refused rather than read darker.
void TBmpHeaders::CheckMasks() const {
    if (!BitFields())
        return;
    CheckEachMask();
    CheckOverlaps();
    // One or two colour masks of 0 are accepted; only a picture with no colour at all is refused.
    if ((Red().Mask() | Green().Mask() | Blue().Mask()) == 0)
        Refuse("The BMP file's red, green and blue masks are all 0.");
    if (std::max({Red().Width(), Green().Width(), Blue().Width(), Alpha().Width()}) <= 8)
        return;
    std::string Widths = "red " + std::to_string(Red().Width()) + ", green " + std::to_string(Green().Width()) +
                         ", blue " + std::to_string(Blue().Width());
    if (Alpha().Width() > 0)
        Widths += ", alpha " + std::to_string(Alpha().Width());
    Refuse("BMP files with colour channels wider than 8 bits are not supported (" + Widths + " bits).");
}

void TBmpHeaders::CheckEachMask() const {
    for (size_t Index = 0; Index < std::size(Channels); ++Index) {
        const TBmpChannel& Channel = Channels[Index];
        const std::string Name = std::string("The BMP file's ") + ChannelNames[Index] + " mask " + Hex(Channel.Mask());
        if (!Channel.Contiguous())
            Refuse(Name + " is not one run of bits.");
        // The test for 32 bits comes first because shifting a 32-bit value by 32 is undefined. At
        // 16 bits, a mask of 0x0001F000 leaves 1 after the shift and is refused.
        if (Bits < 32 && (Channel.Mask() >> Bits) != 0)
            Refuse(Name + " reaches past its " + std::to_string(Bits) + " bits per pixel.");
    }
}

void TBmpHeaders::CheckOverlaps() const {
    // Second starts past First, so each pair is compared once and no channel with itself. A mask
    // of 0 overlaps nothing.
    for (size_t First = 0; First < std::size(Channels); ++First)
        for (size_t Second = First + 1; Second < std::size(Channels); ++Second)
            if ((Channels[First].Mask() & Channels[Second].Mask()) != 0)
                Refuse(std::string("The BMP file's ") + ChannelNames[First] + " and " + ChannelNames[Second] +
                       " masks overlap (" + Hex(Channels[First].Mask()) + " and " + Hex(Channels[Second].Mask()) +
                       ").");
}

// An OS/2 1.x file may hold only the colours it uses: its pixels then start inside the table the
// bits imply. Any other header gives the count, so a pixel offset inside that table contradicts it.
void TBmpHeaders::ReadColorTable(const uint8_t* File, size_t Size) {
    // Other pictures keep an empty Table, and their ColorsUsed is ignored.
    if (!Indexed())
        return;
    if (ColorsUsed > MaxColors)
        Refuse("The BMP file's header gives " + std::to_string(ColorsUsed) + " colours; a colour table has at most " +
               std::to_string(MaxColors) + ".");
    // A count of 0 stands for all the bits can index, 16 colours at 4 bits. A count above that is
    // taken as given, up to MaxColors.
    const uint64_t Declared = ColorsUsed != 0 ? ColorsUsed : uint64_t{1} << Bits;
    uint64_t Count = Declared;
    // With a 12-byte header the table starts at 26, and 256 entries of 3 bytes would end at 794. A
    // pixel offset of 74 gives (74 - 26) / 3 = 16 entries. An offset before the table, such as 0,
    // says nothing about its length and leaves Count alone.
    if (Offset >= ColorsAt && Offset < ColorsAt + EntrySize() * Declared) {
        Count = (Offset - ColorsAt) / EntrySize();
        if (!Core())
            Refuse("The BMP file's colour table is shorter than its header says (" + std::to_string(Count) + " of " +
                   std::to_string(Declared) + " entries).");
    }
    RequireInside("colour table", "needs", EntrySize() * Count, ColorsAt, Size);
    Table.resize(Count);
    const uint8_t* Entry = File + ColorsAt;
    for (uint32_t& Color : Table) {
        // Entries are stored blue, green, red, so bytes 10 20 30 (hex) become 0xFF302010. The
        // fourth byte of a longer entry is skipped, not used as alpha.
        Color = 0xFF000000u | uint32_t{Entry[2]} << 16 | uint32_t{Entry[1]} << 8 | Entry[0];
        Entry += EntrySize();
    }
}

// A pixel offset inside the headers or the colour table means the pixels follow them. Run-length
// codes end where the file ends; uncompressed rows must all be there.
void TBmpHeaders::LocatePixels(size_t Size) {
    // Uses the entries actually read, so a shortened table doesn't push the pixels on. With a
    // 40-byte header and 256 colours the table ends at 54 + 1024 = 1078, and a smaller offset is
    // raised to that.
    PixelOffset = std::max(Offset, ColorsAt + EntrySize() * Table.size());
    if (!RunLength()) {
        RequireInside("pixels", "need", RowBytes() * static_cast<uint64_t>(Rows), PixelOffset, Size);
        return;
    }
    // An offset equal to the file's size passes, leaving no codes at all to read.
    if (PixelOffset > Size)
        RefuseCut("its pixels start at offset " + std::to_string(PixelOffset) + ", the file has " +
                  std::to_string(Size));
}
