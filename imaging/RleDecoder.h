#pragma once

#include <cstddef>
#include <cstdint>

// The run-length codes of an RLE4 or RLE8 BMP file decoded to one colour-table index per pixel,
// into rows the caller provides. Plain C++, so the fuzzers build it without Qt.
//
// Pixels the codes never reach (skipped by an end-of-line, a delta or an end-of-bitmap code, or
// left when the codes stop without an end-of-bitmap code) are index 0. Pixels a run or a delta
// puts past the end of its row are dropped; a delta or an end-of-line past the last row ends the
// picture.
class TRleDecoder {
public:
    // Rows top row first, Stride bytes apart, each with room for Width indices.
    TRleDecoder(bool FourBitCodes, int32_t Width, int32_t Height, uint8_t* Rows, size_t RowStride);

    // Decodes the codes from Next up to End, the end of the file.
    void Decode(const uint8_t* Next, const uint8_t* End);

private:
    struct TCodes;

    bool Escape(TCodes& Codes, uint8_t Code);
    bool Skip(TCodes& Codes);
    void PutRun(uint8_t Count, uint8_t Value);
    bool PutAbsolute(TCodes& Codes, uint8_t Count);
    void Put(uint8_t Index);

    bool FourBits;
    int32_t SizeX;
    int32_t SizeY;
    uint8_t* Target;
    size_t Stride;
    int64_t PenX = 0;   // may pass the row's end: pixels there are dropped
    int64_t PenRow = 0; // counted from the bottom row, as the codes run
};
