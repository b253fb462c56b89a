/*
 * Makes three smaller colour pictures from one, halving the sides each time by averaging 2 x 2
 * groups of pixels. SampleSubMipColors converts the source to a 32-bit format and walks its whole
 * 8 x 8 blocks, and SampleBlock fills all three levels for a block in one go, passing the means on
 * in local groups. SampleUncovered then fills what the blocks left at the right and bottom, level
 * by level, since each level reads the one above it.
 */
#include "imaging/SubMipSampling.h"

#include "core/RunErrors.h"
#include "imaging/ProgressLoop.h"

namespace {

constexpr uint32_t EvenBytes = 0x00FF00FF;

using TGroup = std::array<std::array<uint32_t, 2>, 2>;

// A side of 0 is a normal outcome (W / 8 for a picture 4 wide) and gives a null picture, so a null
// one after the constructor means that the allocation failed.
QImage NewColorPicture(int Width, int Height, QImage::Format Format) {
    if (Width <= 0 || Height <= 0)
        return {};
    QImage Picture(Width, Height, Format);
    if (Picture.isNull())
        throw EOutOfMemory();
    return Picture;
}

// The 32-bit pixels of a picture, reached without a call into the picture for each one.
class TPixels {
public:
    // Holds a bare pointer into Picture, which must outlive this object and must not be detached
    // or replaced meanwhile.
    explicit TPixels(QImage& Picture)
        : First(reinterpret_cast<uint32_t*>(Picture.bits())), Stride(Picture.bytesPerLine() / 4),
          Columns(Picture.width()), Rows(Picture.height()) {}

    uint32_t At(int X, int Y) const { return First[Y * Stride + X]; }
    void Set(int X, int Y, uint32_t Color) { First[Y * Stride + X] = Color; }
    // The 2 x 2 group whose top left pixel is (X, Y).
    TGroup GroupAt(int X, int Y) const { return {{{At(X, Y), At(X, Y + 1)}, {At(X + 1, Y), At(X + 1, Y + 1)}}}; }

    int Width() const { return Columns; }
    int Height() const { return Rows; }

private:
    uint32_t* First;
    qsizetype Stride;
    int Columns;
    int Rows;
};

struct TLevels {
    TPixels SubMip1;
    TPixels SubMip2;
    TPixels SubMip3;
    TPixels SubMip4;
};

// One block of 8 x 8 pixels of sub-mip 1 at block column BlockX and row BlockY.
void SampleBlock(TLevels& Levels, int BlockX, int BlockY) {
    TGroup Third{};
    for (size_t A = 0; A < 2; ++A) {
        for (size_t B = 0; B < 2; ++B) {
            TGroup Second{};
            for (size_t C = 0; C < 2; ++C) {
                for (size_t D = 0; D < 2; ++D) {
                    // A and B choose the sub-mip 3 pixel within the block, C and D the sub-mip 2
                    // pixel under it. With BlockX 1, A 1 and C 0, X is 6, which reads columns 12
                    // and 13 of sub-mip 1.
                    const int X = 4 * BlockX + static_cast<int>(2 * A + C);
                    const int Y = 4 * BlockY + static_cast<int>(2 * B + D);
                    Second[C][D] = AverageColors(Levels.SubMip1.GroupAt(2 * X, 2 * Y));
                    Levels.SubMip2.Set(X, Y, Second[C][D]);
                }
            }
            Third[A][B] = AverageColors(Second);
            Levels.SubMip3.Set(2 * BlockX + static_cast<int>(A), 2 * BlockY + static_cast<int>(B), Third[A][B]);
        }
    }
    Levels.SubMip4.Set(BlockX, BlockY, AverageColors(Third));
}

// The pixels of Level that no block reached: those at or right of column CoveredWidth, or at or
// below row CoveredHeight, from the level above as computed.
void SampleUncovered(const TPixels& Above, TPixels& Level, int CoveredWidth, int CoveredHeight) {
    // For a 20 x 16 source the blocks cover 8 of sub-mip 2's 10 columns, so its rows start at X =
    // 8; rows below the covered ones start at 0.
    for (int Y = 0; Y < Level.Height(); ++Y)
        for (int X = Y < CoveredHeight ? CoveredWidth : 0; X < Level.Width(); ++X)
            Level.Set(X, Y, AverageColors(Above.GroupAt(2 * X, 2 * Y)));
}

} // namespace

uint32_t AverageColors(TGroup Colors) {
    uint32_t Even = 0;
    uint32_t Odd = 0;
    for (const auto& Column : Colors) {
        for (const uint32_t Color : Column) {
            // Two bytes are summed in each word, 16 bits apart: four times 255 is 1020, which
            // cannot carry into the neighbour.
            Even += Color & EvenBytes;
            Odd += (Color >> 8) & EvenBytes;
        }
    }
    // The shift moves the upper sum's low two bits into the top of the lower 16 bits; the mask
    // drops them.
    return ((Even >> 2) & EvenBytes) | (((Odd >> 2) & EvenBytes) << 8);
}

bool CanSampleSubMips(int32_t Width, int32_t Height) {
    // Counts pixels, not whole blocks: 4 x 16 gives 1 and passes, though no whole block fits and
    // SampleUncovered does all the work.
    const int64_t Blocks = int64_t{Width} * Height / 64;
    return Blocks >= 1 && Blocks <= 65536;
}

TSampledSubMips SampleSubMipColors(const QImage& SubMip1, TProgressMeter& Progress) {
    // Premultiplied, so that a transparent pixel's colour plays no part in its group's mean.
    const QImage::Format Format =
        SubMip1.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage Source = SubMip1.convertToFormat(Format);
    const int W = Source.width();
    const int H = Source.height();
    TSampledSubMips Target{NewColorPicture(W / 2, H / 2, Format), NewColorPicture(W / 4, H / 4, Format),
                           NewColorPicture(W / 8, H / 8, Format)};
    if (!CanSampleSubMips(W, H))
        throw ERangeError();
    // The check above keeps W * H below 65537 * 64, so the product fits an int.
    TProgressLoop Done(Progress, W * H / 64);
    const int BlockColumns = W / 8;
    const int BlockRows = H / 8;
    TLevels Levels{TPixels(Source), TPixels(Target.SubMip2), TPixels(Target.SubMip3), TPixels(Target.SubMip4)};
    for (int BlockX = 0; BlockX < BlockColumns; ++BlockX) {
        for (int BlockY = 0; BlockY < BlockRows; ++BlockY) {
            SampleBlock(Levels, BlockX, BlockY);
            Done.SetPosition(BlockX * BlockRows + BlockY);
        }
    }
    SampleUncovered(Levels.SubMip1, Levels.SubMip2, 4 * BlockColumns, 4 * BlockRows);
    SampleUncovered(Levels.SubMip2, Levels.SubMip3, 2 * BlockColumns, 2 * BlockRows);
    SampleUncovered(Levels.SubMip3, Levels.SubMip4, BlockColumns, BlockRows);
    return Target;
}
