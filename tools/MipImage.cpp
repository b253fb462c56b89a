/*
 * Keeps a picture as one byte per texel and fills it by asking a painter for each position.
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

// With Width 16, texel (3, 2) is at 2 * 16 + 3 = 35; X must stay below Width.
uint8_t TMipImage::At(int32_t X, int32_t Y) const { return Texels[static_cast<size_t>(Y * Width + X)]; }

void TMipImage::Set(int32_t X, int32_t Y, uint8_t Index) { Texels[static_cast<size_t>(Y * Width + X)] = Index; }
