/*
 * Shrinks a 32-bit copy of sub-mip 1 into sub-mips 2 to 4, each pixel the average of a 2 x 2 group
 * in the level above. Whole 8 x 8 blocks yield all three levels in one pass; the strips left over
 * on the right and bottom are then filled level by level.
 */
#include "ui/SubMipSampling.h"

#include "bsp/CheckedMath.h"
#include "bsp/RunErrors.h"
#include "platform/ProgressLoop.h"

namespace {

constexpr uint32_t EvenBytes = 0x00FF00FF;

using TGroup = std::array<std::array<uint32_t, 2>, 2>;

QImage NewColorPicture(int Width, int Height) {
    // A level without columns or rows is a null picture, told apart here from a null that means
    // the allocation failed.
    if (Width <= 0 || Height <= 0)
        return {};
    QImage Picture(Width, Height, QImage::Format_RGB32);
    if (Picture.isNull())
        throw EOutOfMemory();
    return Picture;
}

uint32_t PixelAt(const QImage& Picture, int X, int Y) {
    return reinterpret_cast<const uint32_t*>(Picture.constScanLine(Y))[X];
}

void SetPixelAt(QImage& Picture, int X, int Y, uint32_t Color) {
    reinterpret_cast<uint32_t*>(Picture.scanLine(Y))[X] = Color;
}

// The 2 x 2 group of Picture whose top left pixel is (X, Y).
TGroup GroupAt(const QImage& Picture, int X, int Y) {
    return {{{PixelAt(Picture, X, Y), PixelAt(Picture, X, Y + 1)},
             {PixelAt(Picture, X + 1, Y), PixelAt(Picture, X + 1, Y + 1)}}};
}

// One block of 8 x 8 pixels of sub-mip 1 at block column BlockX and row BlockY.
void SampleBlock(const QImage& Source, TSampledSubMips& Target, int BlockX, int BlockY) {
    TGroup Third{};
    for (int A = 0; A < 2; ++A) {
        for (int B = 0; B < 2; ++B) {
            TGroup Second{};
            for (int C = 0; C < 2; ++C) {
                for (int D = 0; D < 2; ++D) {
                    // With BlockX 1, A 1 and C 0, X is 6: it averages source columns 12 and 13 and
                    // feeds column 3 of sub-mip 3 and column 1 of sub-mip 4.
                    const int X = 4 * BlockX + 2 * A + C;
                    const int Y = 4 * BlockY + 2 * B + D;
                    Second[C][D] = AverageColors(GroupAt(Source, 2 * X, 2 * Y));
                    SetPixelAt(Target.SubMip2, X, Y, Second[C][D]);
                }
            }
            Third[A][B] = AverageColors(Second);
            SetPixelAt(Target.SubMip3, 2 * BlockX + A, 2 * BlockY + B, Third[A][B]);
        }
    }
    SetPixelAt(Target.SubMip4, BlockX, BlockY, AverageColors(Third));
}

// The pixels of Level that no block reached: those at or right of column CoveredWidth, or at or
// below row CoveredHeight, from the level above as computed.
void SampleUncovered(const QImage& Above, QImage& Level, int CoveredWidth, int CoveredHeight) {
    for (int Y = 0; Y < Level.height(); ++Y)
        for (int X = Y < CoveredHeight ? CoveredWidth : 0; X < Level.width(); ++X)
            SetPixelAt(Level, X, Y, AverageColors(GroupAt(Above, 2 * X, 2 * Y)));
}

} // namespace

uint32_t AverageColors(TGroup Colors) {
    uint32_t Even = 0;
    uint32_t Odd = 0;
    for (const auto& Column : Colors) {
        for (const uint32_t Color : Column) {
            // Sums two colour bytes at once in 16-bit lanes; four times 255 is 1020, so no lane
            // overflows into the next.
            Even += Color & EvenBytes;
            Odd += (Color >> 8) & EvenBytes;
        }
    }
    // The shift pushes the upper lane's two low bits into the lower lane and the mask drops them,
    // so averages round down: a sum of 1019 becomes 254.
    return ((Even >> 2) & EvenBytes) | (((Odd >> 2) & EvenBytes) << 8);
}

TSampledSubMips SampleSubMipColors(const QImage& SubMip1, TProgressBar& Progress) {
    const QImage Source = SubMip1.convertToFormat(QImage::Format_RGB32);
    const int W = Source.width();
    const int H = Source.height();
    TSampledSubMips Target{NewColorPicture(W / 2, H / 2), NewColorPicture(W / 4, H / 4), NewColorPicture(W / 8, H / 8)};
    const int64_t Blocks = checkedMul(W, H) / 64;
    // Fewer than 64 pixels give -1 and raise the range error before any pixel is sampled.
    TProgressLoop Done(Progress, static_cast<int>(rangeCheck(Blocks - 1, 0, 65535)));
    const int BlockColumns = W / 8;
    const int BlockRows = H / 8;
    for (int BlockX = 0; BlockX < BlockColumns; ++BlockX) {
        for (int BlockY = 0; BlockY < BlockRows; ++BlockY) {
            SampleBlock(Source, Target, BlockX, BlockY);
            Done.SetPosition(BlockX * BlockRows + BlockY);
        }
    }
    // The order from the top down matters: each call reads the level above, whose own uncovered
    // strips must be filled first.
    SampleUncovered(Source, Target.SubMip2, 4 * BlockColumns, 4 * BlockRows);
    SampleUncovered(Target.SubMip2, Target.SubMip3, 2 * BlockColumns, 2 * BlockRows);
    SampleUncovered(Target.SubMip3, Target.SubMip4, BlockColumns, BlockRows);
    return Target;
}
