#include "imaging/SubMipStaleness.h"

#include "imaging/GamePalette.h"

#include <array>
#include <cmath>

namespace {

// Each palette colour with its red, green and blue in lanes of 21 bits, so that four colours and
// their differences add up in one register: a lane never holds more than 4 x 255 + Bias.
constexpr int LaneBits = 21;
constexpr uint64_t LaneMask = (uint64_t{1} << LaneBits) - 1;
constexpr uint64_t Bias = uint64_t{1024} << 2 * LaneBits | uint64_t{1024} << LaneBits | 1024;

using TLanedPalette = std::array<uint64_t, PaletteSize>;

TLanedPalette LanedPalette(const TTexturePalette& Palette) {
    TLanedPalette Made{};
    for (size_t Index = 0; Index < Made.size(); ++Index) {
        const TRgb Color = ColorOf(Palette, static_cast<int>(Index));
        Made[Index] = static_cast<uint64_t>(Color.Red) << 2 * LaneBits |
                      static_cast<uint64_t>(Color.Green) << LaneBits | static_cast<uint64_t>(Color.Blue);
    }
    return Made;
}

int32_t Lane(uint64_t Lanes, int Which) { return static_cast<int32_t>(Lanes >> Which * LaneBits & LaneMask) - 1024; }

// One row of sub-mip 2 against the two rows of sub-mip 1 it covers: the sum of the distances, in
// quarters of a colour step, since four times each colour keeps the means whole.
double RowDistance(const TLanedPalette& Palette, const uint8_t* Upper, const uint8_t* Lower, const uint8_t* Row,
                   int32_t Width) {
    double Sum = 0;
    for (int32_t X = 0; X < Width; ++X) {
        const uint64_t Four =
            Palette[Upper[2 * X]] + Palette[Upper[2 * X + 1]] + Palette[Lower[2 * X]] + Palette[Lower[2 * X + 1]];
        const uint64_t Difference = 4 * Palette[Row[X]] + Bias - Four;
        const int32_t Red = Lane(Difference, 2);
        const int32_t Green = Lane(Difference, 1);
        const int32_t Blue = Lane(Difference, 0);
        Sum += std::sqrt(static_cast<float>(Red * Red + Green * Green + Blue * Blue));
    }
    return Sum;
}

} // namespace

double SubMipStaleness(const TBspMipEntry& Entry, const TTexturePalette& Palette) {
    const int32_t Width = Entry.SubMipWidth(2);
    const int32_t Height = Entry.SubMipHeight(2);
    if (Width <= 0 || Height <= 0)
        return 0;
    const uint8_t* SubMip1 = Entry.SubMipAddress(1);
    const uint8_t* SubMip2 = Entry.SubMipAddress(2);
    const ptrdiff_t Stride = Entry.Width;
    static const TLanedPalette Game = LanedPalette(GameTexturePalette());
    const TLanedPalette Laned = Palette.Rgb == GameTexturePalette().Rgb ? Game : LanedPalette(Palette);
    double Sum = 0;
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint8_t* Upper = SubMip1 + 2 * Y * Stride;
        Sum += RowDistance(Laned, Upper, Upper + Stride, SubMip2 + ptrdiff_t{Y} * Width, Width);
    }
    return Sum / 4 / (static_cast<double>(Width) * Height);
}
