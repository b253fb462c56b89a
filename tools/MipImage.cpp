/*
 * Stores one mip level as row-by-row palette indices, fills it from a painter function and derives
 * the next smaller level. Halved looks at each 2 x 2 block twice: BlockGlows decides which palette
 * entries may be used, and BlockAverage gives the colour to match.
 */
#include "tools/MipImage.h"

TMipImage::TMipImage(int32_t ImageWidth, int32_t ImageHeight)
    : Width(ImageWidth), Height(ImageHeight), Texels(static_cast<size_t>(ImageWidth * ImageHeight), 0) {}

TMipImage TMipImage::Painted(int32_t ImageWidth, int32_t ImageHeight, const TTexelPainter& Texel) {
    TMipImage Image(ImageWidth, ImageHeight);
    for (int32_t Y = 0; Y < ImageHeight; ++Y)
        for (int32_t X = 0; X < ImageWidth; ++X)
            Image.Set(X, Y, Texel(X, Y));
    return Image;
}

// There is no bounds check, so callers must keep X below Width and Y below Height.
uint8_t TMipImage::At(int32_t X, int32_t Y) const { return Texels[static_cast<size_t>(Y * Width + X)]; }

void TMipImage::Set(int32_t X, int32_t Y, uint8_t Index) { Texels[static_cast<size_t>(Y * Width + X)] = Index; }

TMipImage TMipImage::Halved() const {
    // An odd side loses its last column or row: a width of 5 gives 2.
    TMipImage Half(Width / 2, Height / 2);
    for (int32_t Y = 0; Y < Half.Height; ++Y)
        for (int32_t X = 0; X < Half.Width; ++X) {
            const int32_t Candidates = BlockGlows(2 * X, 2 * Y) ? PaletteSize : FirstFullBright;
            Half.Set(X, Y, NearestPaletteIndex(BlockAverage(2 * X, 2 * Y), Candidates));
        }
    return Half;
}

// Averages colours, not indices, since neighbouring indices need not be similar colours. Channel
// sums of 9 and 10 give 2 and 3.
TRgb TMipImage::BlockAverage(int32_t Left, int32_t Top) const {
    TRgb Sum;
    for (int32_t Y = Top; Y < Top + 2; ++Y)
        for (int32_t X = Left; X < Left + 2; ++X) {
            const TRgb& Colour = GamePalette()[At(X, Y)];
            Sum.Red += Colour.Red;
            Sum.Green += Colour.Green;
            Sum.Blue += Colour.Blue;
        }
    // Rounded to the nearest integer: the sums are never negative.
    return {(Sum.Red + 2) / 4, (Sum.Green + 2) / 4, (Sum.Blue + 2) / 4};
}

bool TMipImage::BlockGlows(int32_t Left, int32_t Top) const {
    return At(Left, Top) >= FirstFullBright || At(Left + 1, Top) >= FirstFullBright ||
           At(Left, Top + 1) >= FirstFullBright || At(Left + 1, Top + 1) >= FirstFullBright;
}
