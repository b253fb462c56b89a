#pragma once

#include "imaging/BmpChannel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The headers of a BMP file of a kind the program decodes, read and checked: 1, 4, 8, 16, 24 or
// 32 bits per pixel, uncompressed, RLE4, RLE8 or bit fields of up to 8 bits a channel, with a
// header of 12 (OS/2 1.x), 40, 52, 56, 64 (OS/2 2.x), 108 (V4) or 124 (V5) bytes, bottom-up or
// top-down. Everything they locate (masks, colour table, uncompressed pixels) lies inside the file,
// and the picture within MaxSide pixels a side and MaxPixels in all. Any other file raises an
// error that says what is wrong with it or which kind it is, "Not a valid BMP file." for bytes that
// do not begin as a BMP file does. Plain C++, so the fuzzers build it without Qt.
class TBmpHeaders {
public:
    static constexpr int64_t MaxSide = 32768;
    static constexpr int64_t MaxPixels = int64_t{256} << 20;

    TBmpHeaders(const uint8_t* File, size_t Size);

    int32_t Width() const { return static_cast<int32_t>(SizeX); }
    int32_t Height() const { return static_cast<int32_t>(Rows); }
    bool TopDown() const { return FromTop; }
    uint32_t BitCount() const { return Bits; }
    bool Indexed() const { return Bits <= 8; }
    // RLE4 or RLE8, told apart by the bit count.
    bool RunLength() const;
    // An indexed picture's colour table, each entry 0xFFRRGGBB; it may be shorter than its indices
    // need.
    const std::vector<uint32_t>& Colors() const { return Table; }
    // A 16- or 32-bit picture's channels: its bit fields, or 5-5-5 and 8-8-8 without them. Only a
    // file with bit fields has alpha.
    const TBmpChannel& Red() const { return Channels[0]; }
    const TBmpChannel& Green() const { return Channels[1]; }
    const TBmpChannel& Blue() const { return Channels[2]; }
    const TBmpChannel& Alpha() const { return Channels[3]; }
    size_t PixelsAt() const { return static_cast<size_t>(PixelOffset); }
    // The bytes of one uncompressed row, padded to a multiple of 4.
    size_t RowBytes() const;

private:
    void ReadHeaderSize(const uint8_t* File, size_t Size);
    void ReadFields(const uint8_t* File);
    void CheckCompression() const;
    void CheckPixelFormat() const;
    void CheckSides();
    void ReadMasks(const uint8_t* File, size_t Size);
    void CheckMasks() const;
    void CheckEachMask() const;
    void CheckOverlaps() const;
    void ReadColorTable(const uint8_t* File, size_t Size);
    void LocatePixels(size_t Size);

    bool Core() const;
    uint64_t EntrySize() const; // of the colour table
    bool BitFields() const;

    uint64_t HeaderSize = 0;
    int64_t SizeX = 0;
    int64_t SizeY = 0; // as the file gives it: negative for a top-down file
    int64_t Rows = 0;
    bool FromTop = false;
    uint32_t Planes = 1;
    uint32_t Bits = 0;
    uint32_t Compression = 0;
    uint32_t ColorsUsed = 0;
    uint64_t Offset = 0;   // of the pixels, as the file header gives it
    uint64_t ColorsAt = 0; // where the colour table starts, after the headers and masks
    TBmpChannel Channels[4];
    std::vector<uint32_t> Table;
    uint64_t PixelOffset = 0;
};
