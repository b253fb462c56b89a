#pragma once

#include "tests/support/MapBuilder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Builds BMP files in memory, byte for byte as the format lays them out, for the tests and as
// seeds for the fuzzers. Plain C++: the fuzz build links it without Qt.

struct BmpColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Alpha = 255; // stored only by 32-bit files with an alpha mask
};

// A small picture as indices into its colour table, top row first.
struct BmpPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<BmpColor> Colors;
    std::vector<uint8_t> Indices;

    BmpColor ColorAt(int32_t X, int32_t Y) const;
};

enum class BmpKind {
    Bits1,     // a colour table of at most 2 entries
    Bits4,     // at most 16
    Bits8,     // at most 256
    Rgb555,    // 16 bits without masks: 5 bits each of red, green, blue
    Fields555, // 16 bits with 5-5-5 masks
    Fields565, // 16 bits with 5-6-5 masks
    Bits24,    // blue, green, red
    Bits32,    // blue, green, red and a byte that means nothing, written as 0
    Fields32,  // 8-bit masks; with a header of 56 bytes or more, an alpha mask too
};

struct BmpLayout {
    // 12 (the old core header), 40, 52 and 56 (with masks), 64 (OS/2), 108 (V4) or 124 (V5)
    uint32_t HeaderSize = 40;
    bool TopDown = false;
    // The core header's colour table only as long as the picture's colours, with the pixels right
    // after it, as OS/2 writers may store it; otherwise it has an entry for every index.
    bool ShortCoreTable = false;
};

// Picture as a file of Kind; indexed kinds store its colour table, the others each pixel's colour.
Bytes BuildBmp(const BmpPicture& Picture, BmpKind Kind, BmpLayout Layout = {});

// Which bits of a pixel hold each channel; 0 for a channel the file does not hold.
struct BmpMasks {
    uint32_t Red = 0;
    uint32_t Green = 0;
    uint32_t Blue = 0;
    uint32_t Alpha = 0;
};

// A 16- or 32-bit picture as the pixel words its file holds, top row first. With Masks the file
// has bit fields, where its header puts them: after a 40-byte header (red, green and blue only),
// inside a larger one. Without, it is uncompressed.
struct BmpWords {
    int BitCount = 16;
    int32_t Width = 0;
    int32_t Height = 0;
    std::optional<BmpMasks> Masks;
    std::vector<uint32_t> Words;
};

Bytes BuildWordBmp(const BmpWords& Picture, BmpLayout Layout = {});

// A run-length encoded file (BitCount 4: RLE4, 8: RLE8) with a 40-byte header and the colour table
// Colors, whose pixel data is exactly Codes.
Bytes BuildRleBmp(int BitCount, int32_t Width, int32_t Height, const std::vector<BmpColor>& Colors, const Bytes& Codes);

// Where the fields are, for the tests that break them.
constexpr size_t BmpPixelsOffsetField = 10;
constexpr size_t BmpHeaderSizeField = 14;
constexpr size_t BmpWidthField = 18;
constexpr size_t BmpHeightField = 22;
constexpr size_t BmpPlanesField = 26;
constexpr size_t BmpBitCountField = 28;
constexpr size_t BmpCompressionField = 30;
constexpr size_t BmpColorsUsedField = 46;
constexpr size_t BmpColorTableAt = 54; // after a 40-byte header

void PutInt16(Bytes& Target, size_t At, int32_t Value);
int32_t GetInt16(const Bytes& Source, size_t At);
