#pragma once

#include "imaging/GamePalette.h"

#include <cstdint>
#include <functional>
#include <vector>

// One level of a mip texture: palette indices, rows top to bottom.
class TMipImage {
public:
    using TTexelPainter = std::function<uint8_t(int32_t X, int32_t Y)>;

    TMipImage(int32_t ImageWidth, int32_t ImageHeight);
    static TMipImage Painted(int32_t ImageWidth, int32_t ImageHeight, const TTexelPainter& Texel);

    uint8_t At(int32_t X, int32_t Y) const;
    void Set(int32_t X, int32_t Y, uint8_t Index);

    // The next smaller level: every 2 x 2 block averaged in RGB and mapped back to the nearest
    // entry. A block that holds no full-bright texel is matched among the lit entries only, so a
    // texture that does not glow never starts to glow in the distance.
    TMipImage Halved() const;

    int32_t Width;
    int32_t Height;
    std::vector<uint8_t> Texels;

private:
    TRgb BlockAverage(int32_t Left, int32_t Top) const;
    bool BlockGlows(int32_t Left, int32_t Top) const;
};
