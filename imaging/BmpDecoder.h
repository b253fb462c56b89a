#pragma once

#include "imaging/BmpHeaders.h"

#include <cstddef>
#include <cstdint>

// The pixels of a BMP file whose headers pass, decoded into rows the caller provides: an indexed
// picture as one colour-table index per pixel, any other as one 0xAARRGGBB word per pixel (alpha
// 255 without an alpha mask), top row first. Every pixel is written: those the run-length codes
// never reach are index 0. Plain C++, so the fuzzers build it without Qt.
class TBmpDecoder {
public:
    // Raises what TBmpHeaders raises. File must outlive this object.
    TBmpDecoder(const uint8_t* File, size_t FileSize);

    const TBmpHeaders& Headers() const { return Layout; }
    bool HasAlpha() const { return Layout.Alpha().Width() > 0; }
    // Bytes per pixel in the rows DecodeInto writes.
    size_t PixelBytes() const { return Layout.Indexed() ? 1 : 4; }

    // Writes every row, row Y at Rows + Y x Stride; a word's rows must be aligned for it.
    void DecodeInto(uint8_t* Rows, size_t Stride) const;

private:
    void DecodeRow(const uint8_t* Source, uint8_t* Row) const;
    void DecodeColorRow(const uint8_t* Source, uint32_t* Row) const;

    const uint8_t* Bytes;
    size_t Size;
    TBmpHeaders Layout;
};
