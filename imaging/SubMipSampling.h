#pragma once

#include "imaging/ProgressMeter.h"

#include <QImage>

#include <array>
#include <cstdint>

// The mean of four colour values, byte by byte: each byte is the sum of the four bytes divided by
// 4, the remainder dropped (red 10, 11, 11 and 11 give 10).
uint32_t AverageColors(std::array<std::array<uint32_t, 2>, 2> Colors);

// The colours of sub-mips 2, 3 and 4 made from the colours of sub-mip 1, as 32-bit RGB pictures;
// with alpha, premultiplied, when sub-mip 1 has it (a "{" texture's holes).
struct TSampledSubMips {
    QImage SubMip2;
    QImage SubMip3;
    QImage SubMip4;
};

// Whether a sub-mip 1 of Width x Height can be sampled: its pixel count div 64, the blocks of 8 x 8
// the work counts, is 1 to 65536.
bool CanSampleSubMips(int32_t Width, int32_t Height);

// Each pixel of a smaller sub-mip is the mean of the 2 x 2 pixels of the level above, as computed
// before any palette matching: (X, Y) from (2X + e, 2Y + f). The work goes in blocks of 8 x 8
// pixels of SubMip1, block columns outermost, with Progress at the number of blocks done less
// one; pixels beyond the last whole block get their means the same way afterwards. "Range check
// error", before any work, when SubMip1's size fails CanSampleSubMips.
TSampledSubMips SampleSubMipColors(const QImage& SubMip1, TProgressMeter& Progress);
