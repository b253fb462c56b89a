#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A texture's picture as palette indices, rows top to bottom: what the sample map's painters make
// of sub-mip 1.
class TMipImage {
public:
    using TTexelPainter = std::function<uint8_t(int32_t X, int32_t Y)>;

    TMipImage(int32_t ImageWidth, int32_t ImageHeight);
    static TMipImage Painted(int32_t ImageWidth, int32_t ImageHeight, const TTexelPainter& Texel);

    uint8_t At(int32_t X, int32_t Y) const;
    void Set(int32_t X, int32_t Y, uint8_t Index);

    int32_t Width;
    int32_t Height;
    std::vector<uint8_t> Texels;
};
