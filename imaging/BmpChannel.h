#pragma once

#include <array>
#include <cstdint>

// One channel of a 16- or 32-bit BMP pixel, given by the mask of its bits, widened to 0 to 255
// over the full range: 255 x v / (2^width - 1), rounded to nearest, so that a channel's largest
// value is 255 whatever its width. A channel without bits reads 0. Plain C++.
class TBmpChannel {
public:
    TBmpChannel() = default;
    explicit TBmpChannel(uint32_t Mask);

    uint32_t Mask() const { return Bits; }
    int Width() const { return BitCount; }
    // Whether the mask's bits are one run, as the format asks.
    bool Contiguous() const { return Contiguity; }

    // The channel's widened value in Pixel; 0 for a channel wider than 8 bits or not one run.
    uint8_t Of(uint32_t Pixel) const { return Widened[(Pixel >> Shift) & Low]; }

private:
    uint32_t Bits = 0;
    int BitCount = 0;
    bool Contiguity = true;
    int Shift = 0;
    uint32_t Low = 0; // the mask moved down to bit 0, when it can index the table
    std::array<uint8_t, 256> Widened{};
};
