#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What every byte string that is not a BMP file this program reads raises.
constexpr const char* NotABitmapFileMessage = "Not a valid BMP file.";

// A run-length encoded (RLE4 or RLE8) BMP file decoded to one colour-table index per pixel, and
// the checks of a BMP file's headers that come first. Plain C++, so the fuzzers build it without
// Qt. Hostile bytes never make it read outside the file, nor allocate more than the largest
// picture it accepts: MaxSide pixels on a side and MaxPixels in all.
//
// Pixels the codes never reach (skipped by an end-of-line, a delta or an end-of-bitmap code, or
// left when the codes stop without an end-of-bitmap code) are index 0. Pixels a run or a delta
// puts past the end of its row are dropped, as Qt's own reader drops them; a delta or an
// end-of-line past the last row ends the picture.
class TRleBitmap {
public:
    static constexpr int64_t MaxSide = 32768;
    static constexpr int64_t MaxPixels = int64_t{256} << 20;

    // Whether File's pixels are run-length encoded. Raises "Not a valid BMP file." unless File is
    // a BMP file of a kind the program reads: "BM", an info header of 12, 40, 64, 108 or 124
    // bytes, 1, 4, 8, 16, 24 or 32 bits per pixel with a compression that fits them, a size
    // within the limits, and headers, colour table and (uncompressed) pixel data inside the file.
    // A top-down run-length encoded file is refused, as the format allows none.
    static bool IsRunLengthEncoded(const uint8_t* File, size_t Size);

    // Decodes File; "Not a valid BMP file." for any file IsRunLengthEncoded does not accept.
    TRleBitmap(const uint8_t* File, size_t Size);

    int32_t Width() const { return SizeX; }
    int32_t Height() const { return SizeY; }
    // The file's colour table, each entry 0xFFRRGGBB.
    const std::vector<uint32_t>& Colors() const { return Table; }
    // Width indices per row, top row first.
    const std::vector<uint8_t>& Indices() const { return Pixels; }

private:
    struct TCodes;

    void Decode(TCodes& Codes);
    bool Escape(TCodes& Codes, uint8_t Code);
    bool Skip(TCodes& Codes);
    void PutRun(uint8_t Count, uint8_t Value);
    bool PutAbsolute(TCodes& Codes, uint8_t Count);
    void Put(uint8_t Index);

    int32_t SizeX = 0;
    int32_t SizeY = 0;
    bool FourBits = false;
    std::vector<uint32_t> Table;
    std::vector<uint8_t> Pixels;
    int64_t PenX = 0;   // may pass the row's end: pixels there are dropped
    int64_t PenRow = 0; // counted from the bottom row, as the codes run
};
