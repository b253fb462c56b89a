#include "imaging/SubMipStaleness.h"

#include "imaging/GamePalette.h"

#include <cmath>

namespace {

// One row of sub-mip 2 against the two rows of sub-mip 1 it covers: the sum of the distances, in
// quarters of a colour step, since four times each colour keeps the means whole.
double RowDistance(const uint8_t* Upper, const uint8_t* Lower, const uint8_t* Row, int32_t Width) {
    const std::array<TRgb, PaletteSize>& Palette = GamePalette();
    double Sum = 0;
    for (int32_t X = 0; X < Width; ++X) {
        const TRgb& A = Palette[Upper[2 * X]];
        const TRgb& B = Palette[Upper[2 * X + 1]];
        const TRgb& C = Palette[Lower[2 * X]];
        const TRgb& D = Palette[Lower[2 * X + 1]];
        const TRgb& Own = Palette[Row[X]];
        const int32_t Red = 4 * Own.Red - (A.Red + B.Red + C.Red + D.Red);
        const int32_t Green = 4 * Own.Green - (A.Green + B.Green + C.Green + D.Green);
        const int32_t Blue = 4 * Own.Blue - (A.Blue + B.Blue + C.Blue + D.Blue);
        Sum += std::sqrt(static_cast<float>(Red * Red + Green * Green + Blue * Blue));
    }
    return Sum;
}

} // namespace

double SubMipStaleness(const TBspMipEntry& Entry) {
    const int32_t Width = Entry.SubMipWidth(2);
    const int32_t Height = Entry.SubMipHeight(2);
    if (Width <= 0 || Height <= 0)
        return 0;
    const uint8_t* SubMip1 = Entry.SubMipAddress(1);
    const uint8_t* SubMip2 = Entry.SubMipAddress(2);
    const ptrdiff_t Stride = Entry.Width;
    double Sum = 0;
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint8_t* Upper = SubMip1 + 2 * Y * Stride;
        Sum += RowDistance(Upper, Upper + Stride, SubMip2 + ptrdiff_t{Y} * Width, Width);
    }
    return Sum / 4 / (static_cast<double>(Width) * Height);
}
