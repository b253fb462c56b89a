/*
 * Hands bitmaps straight to the window's ConvertBitMapToSubMip and checks the bytes written, the
 * image shown and its Tag. A bitmap of the sub-mip's size is converted without a question; any
 * other size asks first, and Yes writes the part that fits at the top left. Colours are matched to
 * the nearest palette entry, while a picture known to be in the game palette keeps its indices.
 * The last test goes through the menu instead, to see how a paste whose redraw fails is recorded
 * and undone.
 */
#include "core/RunErrors.h"
#include "imaging/Palette.h"
#include "imaging/PaletteBitmap.h"
#include "platform/ProgressBar.h"
#include "platform/SubMipImage.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

#include <memory>

namespace {

// The conversion takes the bitmap over, so each call needs a new one.
std::unique_ptr<TPaletteBitmap> BitmapOf(const QImage& Picture) { return std::make_unique<TPaletteBitmap>(Picture); }

// A colour for each pixel that no other pixel nearby shares, so a misplaced byte shows.
QRgb Gradient(int X, int Y) { return qRgb(8 * X + 3, 5 * Y + 1, (X * Y) & 0xFF); }

} // namespace

// Texture 0 is square, texture 1 twice as wide as high. Convert pairs the image on screen with a
// texture given by index, so a test that writes to texture 1 has to show it first.
class ConversionTest : public EditingTest {
protected:
    void SetUp() override { OpenTextures({{"wall5", 16, 16}, {"wide", 64, 32}}); }
    void Convert(const QImage& Picture, int Number, int TextureIndex = 0) {
        Window->ConvertBitMapToSubMip(BitmapOf(Picture), SubMip(Number), Number, Texture(TextureIndex));
    }
};

// The image then shows the sub-mip as written, in the palette's colours, not the bitmap.
TEST_F(ConversionTest, ABitmapOfTheSubMipsSizeReplacesEveryByteWithoutAQuestion) {
    const QImage Picture = ColorPicture(16, 16, Gradient);
    // Compared afterwards, because a conversion of the full size leaves Tag alone, while a partial
    // one ends with 0.
    const int TagBefore = SubMip(1)->Tag;
    Convert(Picture, 1);
    const Bytes Stored = SubMipBytes(0, 1);
    const QImage Shown = SubMip(1)->Picture();
    ASSERT_EQ(Shown.size(), QSize(16, 16));
    for (int Y = 0; Y < 16; ++Y) {
        for (int X = 0; X < 16; ++X) {
            ASSERT_EQ(Stored[static_cast<size_t>(Y * 16 + X)], NearestByScan(Gradient(X, Y))) << X << "," << Y;
            ASSERT_EQ(Shown.pixel(X, Y), GameColor(Stored[static_cast<size_t>(Y * 16 + X)])) << X << "," << Y;
        }
    }
    EXPECT_EQ(SubMip(1)->Tag, TagBefore);
    EXPECT_FALSE(Find<TProgressBar>("ProgressBar1")->isVisible());
}

TEST_F(ConversionTest, ThePixelsOfASmallerOrLargerBitmapGoToTheTopLeftAtTheSubMipsStride) {
    struct Case {
        int W, H;
    };
    // Wider but shorter, smaller both ways, higher only, and narrower only. The part written is
    // the smaller of the two sizes each way: 16 x 10, 8 x 8, 16 x 16 and 3 x 16 texels.
    for (const Case Each : {Case{20, 10}, Case{8, 8}, Case{16, 20}, Case{3, 16}}) {
        SCOPED_TRACE(testing::Message() << Each.W << "x" << Each.H);
        // Filled anew in each round with each byte's own position, 0 to 255, so a texel that
        // should have stayed shows where it came from.
        SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>(X + 16 * Y); });
        const Bytes Before = SubMipBytes(0, 1);
        User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
        Convert(ColorPicture(Each.W, Each.H, Gradient), 1);
        const Bytes After = SubMipBytes(0, 1);
        for (int Y = 0; Y < 16; ++Y) {
            for (int X = 0; X < 16; ++X) {
                const auto At = static_cast<size_t>(Y * 16 + X);
                // With the 20 x 10 bitmap, texel (5, 9) is replaced, while (5, 12) lies below it
                // and keeps 5 + 16 * 12 = 197.
                const bool Copied = X < Each.W && Y < Each.H;
                ASSERT_EQ(After[At], Copied ? NearestByScan(Gradient(X, Y)) : Before[At]) << X << "," << Y;
            }
        }
        // Drawn again from the texture, since the bitmap shows only part of it.
        EXPECT_EQ(SubMip(1)->Tag, 0);
        EXPECT_EQ(SubMip(1)->Picture().format(), QImage::Format_Indexed8);
        EXPECT_EQ(SubMip(1)->Picture().pixelIndex(15, 15), After[255]);
    }
}

TEST_F(ConversionTest, BitmapPixelSevenSevenLandsAtByte119OfASixteenWideSubMip) {
    User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
    // Pixel (7, 7) is the 64th of the bitmap but belongs at 16 * 7 + 7 = 119 in the sub-mip;
    // copying with the bitmap's row length would put it at byte 63.
    Convert(ColorPicture(8, 8, [this](int X, int Y) { return GameColor(X == 7 && Y == 7 ? 100 : 1); }), 1);
    EXPECT_EQ(SubMipBytes(0, 1)[119], 100);
}

TEST_F(ConversionTest, ClosingTheSizeQuestionUsesTheTopLeftCornerAsYesDoes) {
    User.ExpectMessageClosed(SizeQuestion());
    Convert(ColorPicture(8, 8, [this](int X, int Y) { return GameColor(X == 7 && Y == 7 ? 100 : 1); }), 1);
    // Bytes 119 and 0 are the last and first texels of the 8 x 8 corner, so both ends of the copy
    // are checked.
    EXPECT_EQ(SubMipBytes(0, 1)[119], 100);
    EXPECT_EQ(SubMipBytes(0, 1)[0], 1);
}

TEST_F(ConversionTest, AnsweringNoLeavesTextureAndImageAsTheyWere) {
    const Bytes Before = TextureBlock(0);
    const QImage Shown = SubMip(1)->Picture();
    User.ExpectMessage(SizeQuestion(), TModalResult::No);
    Convert(ColorPicture(8, 8, Gradient), 1);
    EXPECT_EQ(TextureBlock(0), Before);
    // An equal cacheKey means the very same image, so one redrawn with the same pixels would fail
    // here.
    EXPECT_EQ(SubMip(1)->Picture().cacheKey(), Shown.cacheKey());
    EXPECT_EQ(SubMip(1)->Tag, 0);
}

TEST_F(ConversionTest, SubMipTwoOfAWideTextureIsWrittenInRowsOfItsOwnWidth) {
    // Convert writes through the image on screen, so texture 1 is shown before its sub-mip 2, 32 x
    // 16, is converted.
    ShowTexture(1);
    Convert(ColorPicture(32, 16, Gradient), 2, 1);
    const Bytes Stored = SubMipBytes(1, 2);
    ASSERT_EQ(Stored.size(), 32u * 16u);
    // Width and height differ, so swapping them or using the 64 texels of sub-mip 1 as the row
    // length would misplace rows: texel (1, 1) is byte 33.
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Stored[static_cast<size_t>(32 * Y + X)], NearestByScan(Gradient(X, Y))) << X << "," << Y;
}

TEST_F(ConversionTest, ACopyWidthOfZeroWritesNothingAndRunsToItsEnd) {
    const Bytes Before = TextureBlock(0);
    auto Empty = std::make_unique<TPaletteBitmap>();
    Empty->SetWidth(0);
    Empty->SetHeight(16);
    // A width of 0 differs from 16, so the question still comes. After Yes there is nothing to
    // copy, but the conversion goes on to its redraw.
    User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
    Window->ConvertBitMapToSubMip(std::move(Empty), SubMip(1), 1, Texture(0));
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_EQ(SubMip(1)->Tag, 0) << "drawn again from the texture";
}

TEST_F(ConversionTest, ACopyHeightOfZeroIsARangeErrorBeforeAnyByteIsWritten) {
    const Bytes Before = TextureBlock(0);
    const qint64 Shown = SubMip(1)->Picture().cacheKey();
    auto Flat = std::make_unique<TPaletteBitmap>();
    Flat->SetWidth(16);
    Flat->SetHeight(0);
    User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
    // Unlike a width of 0, a height of 0 throws. It does so after the question, since an expected
    // question that is never asked fails the test.
    EXPECT_THROW(Window->ConvertBitMapToSubMip(std::move(Flat), SubMip(1), 1, Texture(0)), ERangeError);
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_EQ(SubMip(1)->Picture().cacheKey(), Shown);
    // The exception must not leave the progress bar on the window.
    EXPECT_FALSE(Find<TProgressBar>("ProgressBar1")->isVisible());
}

TEST_F(ConversionTest, ASubMipNumberOutsideOneToFourIsReportedAndTouchesNothing) {
    const Bytes Before = TextureBlock(0);
    for (const int Wrong : {0, 5, -1}) {
        SCOPED_TRACE(Wrong);
        try {
            // The bitmap has the size of sub-mip 1 and no question is scripted, so the number is
            // the one thing wrong with the call.
            Window->ConvertBitMapToSubMip(BitmapOf(ColorPicture(16, 16, Gradient)), SubMip(1), Wrong, Texture(0));
            ADD_FAILURE() << "no error";
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), "Error calling TfVornic.ConvertBitMapToSubMip()");
        }
        EXPECT_EQ(TextureBlock(0), Before);
    }
}

TEST_F(ConversionTest, AnIndexedPictureInTheGamePaletteKeepsItsIndicesAndOthersAreMatched) {
    // 247 and 76 share a colour; only a picture that is known to hold palette indices can keep 247.
    Convert(IndexedPicture(16, 16, [](int X, int Y) { return static_cast<uint8_t>(X < 8 ? 247 : 16 * Y + X); }), 1);
    const Bytes Kept = SubMipBytes(0, 1);
    // The right half tests this as well: texel (15, 9) is 159, which matching by colour would turn
    // into 143.
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            ASSERT_EQ(Kept[static_cast<size_t>(16 * Y + X)], X < 8 ? 247 : 16 * Y + X) << X << "," << Y;

    // Each pixel has index 1, which this table gives the colour of entry 247. Taken as an index it
    // would be stored as 1; matched by colour it becomes 76, the first of the two entries with
    // that colour.
    QImage OwnTable(16, 16, QImage::Format_Indexed8);
    OwnTable.setColorTable({qRgb(0, 0, 0), GameColor(247), qRgb(255, 0, 0)});
    OwnTable.fill(1);
    Convert(OwnTable, 1);
    EXPECT_EQ(SubMipBytes(0, 1), Bytes(256, 76)) << "another colour table means colours, not indices";
}

TEST_F(ConversionTest, ColoursOfThePaletteGetTheFirstEntryOfThatColour) {
    struct Case {
        QRgb Color;
        uint8_t Index;
    };
    // Entries 48 and 159 repeat the colours of 0 and 143, so the lower index is expected for them;
    // 200 is the first of its colour and comes back as itself.
    for (const Case Each : {Case{qRgb(0, 0, 0), 0}, Case{qRgb(0x67, 0, 0), 76}, Case{qRgb(255, 255, 255), 254},
                            Case{GameColor(48), 0}, Case{GameColor(159), 143}, Case{GameColor(200), 200}}) {
        SCOPED_TRACE(testing::Message() << std::hex << Each.Color);
        Convert(ColorPicture(16, 16, [&](int, int) { return Each.Color; }), 1);
        EXPECT_EQ(SubMipBytes(0, 1), Bytes(256, Each.Index));
    }
}

// Not built on ConversionTest, whose SetUp opens two textures; the test here opens a map of its
// own.
class FlatTextureConversionTest : public EditingTest {};

// The paste's bytes are in the map before the redraw fails, so it is a change to save and a step
// to undo.
TEST_F(FlatTextureConversionTest, APartialPasteWhoseRedrawFailsStillCountsAsAChange) {
    OpenBuiltMap(BuildMap({{"flat", 16, 4}}).Image); // only sub-mip 1 in view: sub-mip 4, 2 x 0, cannot be drawn
    // Answers are used up in the order they are scripted. This first box belongs to the check box
    // below, whose redraw already fails on the empty sub-mip 4.
    User.ExpectErrorBox(QStringLiteral("Range check error."));
    Find<QCheckBox>("ShowSubMip4")->setChecked(true);
    QApplication::clipboard()->setImage(ColorPicture(8, 2, Gradient));
    PressOn(1);
    User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
    // The paste writes its texels after the Yes and then fails in the redraw, so the box is
    // scripted after the question.
    User.ExpectErrorBox(QStringLiteral("Range check error."));
    Choose("Paste1");
    // Byte 17 is texel (1, 1) of a row of 16, inside the 8 x 2 picture, so the paste did reach the
    // map.
    EXPECT_EQ(SubMipBytes(0, 1)[17], NearestByScan(Gradient(1, 1)));
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    // Undo redraws too and fails in the same way, yet the bytes must be back and the map count as
    // unmodified.
    User.ExpectErrorBox(QStringLiteral("Range check error."));
    Choose("ActionUndo");
    EXPECT_EQ(TextureBlock(0), BuildMipTex({"flat", 16, 4}));
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}
