/*
 * Checks the making of sub-mips 2 to 4 from sub-mip 1, first in the sampling functions and then in
 * the window's Sample1 command. Colours are averaged in 2 x 2 groups from level to level, and the
 * command then writes the nearest palette index for each mean. Expected values come from slow,
 * plain versions: MeansOf for the averages, followed by NearestByScan for the indices. The command
 * tests queue the answers to its boxes before choosing the menu item, since the command runs to
 * its end within that call.
 */
#include "core/RunErrors.h"
#include "imaging/PaletteBitmap.h"
#include "imaging/SubMipSampling.h"
#include "platform/ProgressBar.h"
#include "platform/SubMipImage.h"
#include "tests/ui/EditingFixture.h"

#include <QCheckBox>

#include <random>

namespace {

// Puts Value in the lowest byte with the other three zero, so a case shows the rounding of one
// byte alone.
uint32_t Red(int Value) { return static_cast<uint32_t>(Value); }

// The level below Above by the means of 2 x 2 groups, computed pixel by pixel.
QImage MeansOf(const QImage& Above) {
    // An odd side loses its last row or column: 5 x 3 gives 2 x 1. The reads below therefore stay
    // inside Above.
    QImage Level(Above.width() / 2, Above.height() / 2, QImage::Format_RGB32);
    for (int Y = 0; Y < Level.height(); ++Y) {
        for (int X = 0; X < Level.width(); ++X) {
            // One sum for each byte of the pixel, at most 4 * 255 = 1020, so no byte spills into
            // its neighbour. The top byte of opaque pixels comes out as 1020 / 4 = 255 again.
            int Sums[4] = {};
            for (int E = 0; E < 2; ++E)
                for (int F = 0; F < 2; ++F)
                    for (int Byte = 0; Byte < 4; ++Byte)
                        Sums[Byte] += static_cast<int>((Above.pixel(2 * X + E, 2 * Y + F) >> (8 * Byte)) & 0xFF);
            uint32_t Mean = 0;
            for (int Byte = 0; Byte < 4; ++Byte)
                Mean |= static_cast<uint32_t>(Sums[Byte] / 4) << (8 * Byte);
            Level.setPixel(X, Y, Mean);
        }
    }
    return Level;
}

// A fixed seed gives the same picture on each run. The top byte is set to 0xFF, as Format_RGB32
// expects; with a side of 0 the loops do nothing.
QImage RandomPicture(int W, int H, unsigned Seed) {
    std::mt19937 Random(Seed);
    QImage Picture(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Picture.setPixel(X, Y, 0xFF000000u | (Random() & 0xFFFFFFu));
    return Picture;
}

} // namespace

TEST(AverageColorsTest, EachByteIsTheTruncatedMeanOfItsFour) {
    struct Case {
        std::array<uint32_t, 4> Colors;
        uint32_t Mean;
    };
    // Worked by hand: 10 + 11 + 11 + 11 = 43 gives 10, and 1 + 1 + 1 + 2 = 5 gives 1. The
    // alternating case adds two 0xFF and two 0 in each byte, 510 / 4 = 127 or 0x7F. Bytes of 1, 2
    // and 3 alone among zeros vanish, while 4, 8, 12 and 16 become 1, 2, 3 and 4.
    const Case Cases[] = {
        {{Red(10), Red(11), Red(11), Red(11)}, Red(10)},
        {{Red(1), Red(1), Red(1), Red(2)}, Red(1)},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0xFFFFFFFF}, // no carry into the next byte
        {{0x00FF00FF, 0xFF00FF00, 0x00FF00FF, 0xFF00FF00}, 0x7F7F7F7F},
        {{0x01020303, 0, 0, 0}, 0},
        {{0x04080C10, 0, 0, 0}, 0x01020304},
    };
    for (const Case& Each : Cases) {
        const auto& C = Each.Colors;
        EXPECT_EQ(AverageColors({{{C[0], C[1]}, {C[2], C[3]}}}), Each.Mean) << std::hex << C[0] << " " << C[3];
    }
}

class SampleColorsTest : public testing::Test {
protected:
    TProgressBar Progress;
};

TEST_F(SampleColorsTest, EachLevelIsTheMeanOfTheColoursComputedForTheLevelAbove) {
    // Not all sides are multiples of 8. 20 x 12 goes to 10 x 6, 5 x 3 and 2 x 1, so its last step
    // has to drop a row and a column.
    for (const QSize Size : {QSize(16, 16), QSize(64, 32), QSize(20, 12), QSize(8, 24), QSize(40, 8)}) {
        SCOPED_TRACE(testing::Message() << Size.width() << "x" << Size.height());
        const QImage First = RandomPicture(Size.width(), Size.height(), 7);
        const TSampledSubMips Sampled = SampleSubMipColors(First, Progress);
        const QImage Second = MeansOf(First);
        const QImage Third = MeansOf(Second);
        EXPECT_EQ(Sampled.SubMip2, Second);
        EXPECT_EQ(Sampled.SubMip3, Third);
        EXPECT_EQ(Sampled.SubMip4, MeansOf(Third));
        // The next size uses the same bar, so each call has to leave it stopped.
        EXPECT_FALSE(Progress.Running());
    }
}

TEST_F(SampleColorsTest, OneBlockFeedsItsOwnPlacesAtEachLevel) {
    QImage First(64, 32, QImage::Format_RGB32);
    First.fill(qRgb(0, 0, 0));
    for (int Y = 24; Y < 32; ++Y)
        for (int X = 56; X < 64; ++X)
            First.setPixel(X, Y, qRgb(200, 100, 40)); // block (7, 3)
    const TSampledSubMips Sampled = SampleSubMipColors(First, Progress);
    // Checks the pixels outside Lit as well, so colour that leaks into a neighbouring block is
    // noticed. ASSERT_EQ leaves only this lambda, at the first wrong pixel.
    const auto ExpectLit = [](const QImage& Level, QRect Lit) {
        for (int Y = 0; Y < Level.height(); ++Y)
            for (int X = 0; X < Level.width(); ++X)
                ASSERT_EQ(Level.pixel(X, Y), Lit.contains(X, Y) ? qRgb(200, 100, 40) : qRgb(0, 0, 0)) << X << "," << Y;
    };
    // The block covers 56 to 63 across and 24 to 31 down. Halving gives 28 to 31 by 12 to 15, then
    // 14 to 15 by 6 to 7, then the single pixel (7, 3). A QRect made of two points includes both
    // corners.
    ExpectLit(Sampled.SubMip2, QRect(QPoint(28, 12), QPoint(31, 15)));
    ExpectLit(Sampled.SubMip3, QRect(QPoint(14, 6), QPoint(15, 7)));
    ExpectLit(Sampled.SubMip4, QRect(7, 3, 1, 1));
}

TEST_F(SampleColorsTest, RemaindersAreDroppedAtEveryLevelNotCarried) {
    // Sub-mip 2 reds 1, 1, 1, 2 come from these sub-mip 1 reds; sub-mip 3 then gets 1, not 5 / 4.
    QImage First(8, 8, QImage::Format_RGB32);
    // The reds of 2 fill exactly one 2 x 2 group, which becomes pixel (1, 1) of sub-mip 2; the
    // groups around it average to 1.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            First.setPixel(X, Y, qRgb((X >= 2 && X < 4 && Y >= 2 && Y < 4) ? 2 : 1, 0, 0));
    const TSampledSubMips Sampled = SampleSubMipColors(First, Progress);
    EXPECT_EQ(qRed(Sampled.SubMip2.pixel(1, 1)), 2);
    EXPECT_EQ(qRed(Sampled.SubMip3.pixel(0, 0)), 1);
}

TEST_F(SampleColorsTest, FewerThanSixtyFourPixelsIsARangeError) {
    // The count of pixels decides: 7 x 9 is 63, one short of a block, and 0 x 0 is a null picture.
    for (const QSize Size : {QSize(4, 4), QSize(7, 9), QSize(0, 0)}) {
        SCOPED_TRACE(testing::Message() << Size.width() << "x" << Size.height());
        EXPECT_THROW(SampleSubMipColors(RandomPicture(Size.width(), Size.height(), 1), Progress), ERangeError);
    }
}

// 1 to 65536 blocks of 8 x 8 by the pixel count, whatever the sides; a product past 32 bits too.
TEST_F(SampleColorsTest, SamplesOneToTheMostBlocksTheWorkCounts) {
    // 4 x 16 is narrower than a block but has its 64 pixels. 2048 x 2048 and 4194304 x 1 are both
    // exactly 65536 * 64 pixels, while one more row of 2048 makes 65568 blocks. 65536 x 65536 is
    // 2^32, which the sides' own 32-bit type cannot hold.
    const struct {
        int32_t Width;
        int32_t Height;
        bool Samples;
    } Cases[] = {{8, 8, true},       {4, 16, true},      {7, 9, false},       {0, 0, false},
                 {2048, 2048, true}, {4194304, 1, true}, {2048, 2049, false}, {65536, 65536, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << "x" << Case.Height);
        EXPECT_EQ(CanSampleSubMips(Case.Width, Case.Height), Case.Samples);
    }
}

class SampleCommandTest : public EditingTest {
protected:
    void SetUp() override { OpenTextures({{"checker", 16, 16}, {"thin", 16, 4}, {"other", 16, 16}}); }
    void Sample(TModalResult Answer, const QString& ThenError = {}) {
        PressOn(3);
        // Both boxes must be announced before Choose, in the order they appear: the question, then
        // the error that follows its answer.
        User.ExpectMessage(SampleQuestion(), Answer);
        if (!ThenError.isEmpty())
            User.ExpectErrorBox(ThenError);
        Choose("Sample1");
    }
    // The indices sampling must give for sub-mips 2 to 4 from sub-mip 1's colours.
    std::array<Bytes, 3> ExpectedFrom(const QImage& First) const {
        std::array<Bytes, 3> Expected;
        // An indexed picture is turned into its palette's colours here, since indices cannot be
        // averaged.
        QImage Level = First.convertToFormat(QImage::Format_RGB32);
        for (Bytes& Indices : Expected) {
            // The next level comes from the means themselves and not from the palette colours
            // matched to them, so matching errors do not add up from level to level.
            Level = MeansOf(Level);
            for (int Y = 0; Y < Level.height(); ++Y)
                for (int X = 0; X < Level.width(); ++X)
                    Indices.push_back(NearestByScan(Level.pixel(X, Y)));
        }
        return Expected;
    }
    void ExpectSubMips(int Index, const std::array<Bytes, 3>& Expected) const {
        for (int Number = 2; Number <= 4; ++Number)
            EXPECT_EQ(SubMipBytes(Index, Number), Expected[static_cast<size_t>(Number - 2)]) << "sub-mip " << Number;
    }
};

TEST_F(SampleCommandTest, SubMipsTwoToFourBecomeTheNearestIndicesOfTheMeans) {
    // Each 2 x 2 group has index 15 twice in one row and two neighbouring indices from 100 up in
    // the other. At X = 2, Y = 0 these are 102 and 103 above two 15s, so the means mix different
    // palette entries.
    SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>((X / 2 + Y) % 2 == 0 ? 15 : 100 + X); });
    // The expected values are read from the picture on show, so it has to be redrawn from the
    // bytes just set, and read before sampling starts.
    Window->btRefreshClick(Window.get());
    const std::array<Bytes, 3> Expected = ExpectedFrom(SubMip(1)->Picture());
    const Bytes First = SubMipBytes(0, 1);
    Sample(TModalResult::Yes);
    ExpectSubMips(0, Expected);
    EXPECT_EQ(SubMipBytes(0, 1), First);
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    // The images show the sub-mips as written, in the palette's colours.
    for (int Number = 2; Number <= 4; ++Number) {
        const QImage Shown = SubMip(Number)->Picture();
        const Bytes Written = SubMipBytes(0, Number);
        // pixelIndex has a meaning only in an indexed picture, so the format is checked first.
        ASSERT_EQ(Shown.format(), QImage::Format_Indexed8) << Number;
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X)
                ASSERT_EQ(Shown.pixelIndex(X, Y), Written[static_cast<size_t>(Y * Shown.width() + X)]) << Number;
        EXPECT_EQ(SubMip(Number)->Tag, 0);
    }
}

TEST_F(SampleCommandTest, ClosingTheQuestionSamplesAsYesDoes) {
    SetSubMipBytes(0, 1, [](int, int) { return uint8_t{247}; });
    Window->btRefreshClick(Window.get());
    PressOn(3);
    // Closing the box does not cancel here: the sub-mips are written just as after Yes.
    User.ExpectMessageClosed(SampleQuestion());
    Choose("Sample1");
    ExpectSubMips(0, {Bytes(64, 76), Bytes(16, 76), Bytes(4, 76)});
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
}

TEST_F(SampleCommandTest, AnsweringNoChangesNothing) {
    const Bytes Before = TextureBlock(0);
    Sample(TModalResult::No);
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(SampleCommandTest, OneColourEverywhereGivesTheIndexThatMatchingFindsForIt) {
    SetSubMipBytes(0, 1, [](int, int) { return uint8_t{247}; });
    Window->btRefreshClick(Window.get());
    Sample(TModalResult::Yes);
    // The mean of one colour is that colour, so each level holds a single index: 8 x 8, 4 x 4 and
    // 2 x 2 times. It is 76 and not the 247 put in, because each mean is matched to the palette
    // anew.
    ExpectSubMips(0, {Bytes(64, 76), Bytes(16, 76), Bytes(4, 76)});
}

// An import shows what it wrote, and that is what is sampled: the palette's colours, not the
// bitmap's own.
TEST_F(SampleCommandTest, AnImportedBitmapInSubMipOneIsSampledAsItWasWritten) {
    const QImage Imported = ColorPicture(16, 16, [](int X, int Y) { return qRgb(16 * X, 16 * Y, 99); });
    Window->ConvertBitMapToSubMip(std::make_unique<TPaletteBitmap>(Imported), SubMip(1), 1, Texture(0));
    const Bytes Written = SubMipBytes(0, 1);
    const std::array<Bytes, 3> Expected =
        ExpectedFrom(IndexedPicture(16, 16, [&](int X, int Y) { return Written[static_cast<size_t>(16 * Y + X)]; }));
    // If the bitmap's own colours led to the same indices, the test could not tell which of the
    // two was sampled.
    ASSERT_NE(Expected, ExpectedFrom(Imported));
    Sample(TModalResult::Yes);
    ExpectSubMips(0, Expected);
}

TEST_F(SampleCommandTest, WithSubMipOneNotDrawnTheTexturesOwnIndicesAreSampled) {
    // X * 16 + Y gives each index from 0 to 255 exactly once over the 16 x 16 pixels.
    SetSubMipBytes(2, 1, [](int X, int Y) { return static_cast<uint8_t>(X * 16 + Y); });
    Slider()->SetPosition(2);
    Window->TrackBar1Change(Slider()); // selected, not shown: SubMip1 still holds texture 0
    const std::array<Bytes, 3> Expected =
        ExpectedFrom(IndexedPicture(16, 16, [](int X, int Y) { return static_cast<uint8_t>(X * 16 + Y); }));
    Sample(TModalResult::Yes);
    ExpectSubMips(2, Expected);
}

TEST_F(SampleCommandTest, ATextureWithoutRowsForSubMipFourFailsBeforeWritingAnything) {
    Find<QCheckBox>("ShowSubMip4")->setChecked(false); // it cannot be drawn either
    ShowTexture(1);                                    // 16 x 4: sub-mip 4 is 2 x 0
    const Bytes Before = TextureBlock(1);
    // 16 x 4 is 64 pixels, enough for one block by count alone, so the question is still asked and
    // the error comes only after Yes.
    Sample(TModalResult::Yes, QStringLiteral("Range check error."));
    // The whole block is compared, so sub-mips 2 and 3, which do have rows, must not have been
    // written before the failure either.
    EXPECT_EQ(TextureBlock(1), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    EXPECT_FALSE(Find<TProgressBar>("ProgressBar1")->isVisible());
}
