/*
 * Drives the editing window on small textures to check how it treats palette entries that glow: in
 * the tooltip, in the outline drawn over the sub-mips, and when a pasted picture is matched to the
 * palette. The fixture opens a texture, writes known indices into its sub-mips and refreshes the
 * window before each test. Tests then send a tooltip event, or grab a sub-mip's widget and count
 * outline-coloured pixels, or paste from the clipboard and compare bytes. The clipboard outlives a
 * single test, so it is emptied on both sides of each.
 */
#include "tests/ui/EditingFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>

namespace {

constexpr QRgb Outline = qRgb(255, 0, 255);

class FullBrightTest : public EditingTest {
protected:
    void SetUp() override {
        QApplication::clipboard()->clear();
        OpenTextures({{"lava", 16, 16}});
        // One glowing texel at (3, 2) in sub-mip 1, a glowing row at the top of sub-mip 2.
        SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>(X == 3 && Y == 2 ? 231 : 20); });
        SetSubMipBytes(0, 2, [](int, int Y) { return static_cast<uint8_t>(Y == 0 ? 250 : 30); });
        Window->show();
        Window->btRefreshClick(Window.get());
    }
    void TearDown() override { QApplication::clipboard()->clear(); }
    QString TooltipAt(int Number, QPoint Where) {
        // The event wants both the widget's own coordinates and the screen's. sendEvent returns
        // only once the event is handled, so the tooltip's text can be read straight after it.
        QHelpEvent Help(QEvent::ToolTip, Where, SubMip(Number)->mapToGlobal(Where));
        QApplication::sendEvent(SubMip(Number), &Help);
        return QToolTip::text();
    }
    static int OutlinedPixels(const QImage& Shot, const QRect& Where) {
        int Count = 0;
        // QRect's bottom and right are the last row and column inside it, hence <=. Where must lie
        // within the shot. The alpha is forced to opaque, so that only the colour decides.
        for (int Y = Where.top(); Y <= Where.bottom(); ++Y)
            for (int X = Where.left(); X <= Where.right(); ++X)
                Count += (Shot.pixel(X, Y) | 0xFF000000) == Outline ? 1 : 0;
        return Count;
    }
    QImage Shot(int Number) const { return SubMip(Number)->grab().toImage(); }
};

} // namespace

TEST_F(FullBrightTest, HoveringATexelTellsItsPlaceIndexColourAndWhetherItGlows) {
    // Zoom 2: texel (3, 2) covers pixels 6..7, 4..5.
    EXPECT_EQ(TooltipAt(1, {7, 5}).toStdString(),
              "Texel 3, 2: index 231, #A3270B, full-bright\nUse right button for options");
    EXPECT_EQ(TooltipAt(1, {0, 0}).toStdString(), "Texel 0, 0: index 20, " +
                                                      QColor(GameColor(20)).name().toUpper().toStdString() +
                                                      "\nUse right button for options");
    // Sub-mip 2 is 8 texels wide and also at zoom 2, so pixel (15, 1) is texel (15 / 2, 1 / 2) =
    // (7, 0), the last of the glowing row.
    EXPECT_EQ(TooltipAt(2, {15, 1}).toStdString(),
              "Texel 7, 0: index 250, #D70000, full-bright\nUse right button for options");
}

TEST_F(FullBrightTest, HighlightingOutlinesTheFullBrightTexelsOfEveryShownSubMip) {
    EXPECT_EQ(OutlinedPixels(Shot(1), SubMip(1)->rect()), 0);
    Find<QAction>("HighlightFullBrights1")->setChecked(true);
    const QImage First = Shot(1);
    EXPECT_EQ(OutlinedPixels(First, QRect(6, 4, 2, 2)), 4) << "the glowing texel's block, outlined at zoom 2";
    EXPECT_EQ(OutlinedPixels(First, SubMip(1)->rect()), 4) << "and nothing else";
    const QImage Second = Shot(2);
    // 8 texels of 2 by 2 pixels each: 8 * 4 = 32.
    EXPECT_EQ(OutlinedPixels(Second, QRect(0, 0, 16, 2)), 32) << "the top row of sub-mip 2";
    EXPECT_EQ(OutlinedPixels(Second, QRect(0, 2, 16, 14)), 0);
    Find<QAction>("HighlightFullBrights1")->setChecked(false);
    EXPECT_EQ(OutlinedPixels(Shot(1), SubMip(1)->rect()), 0);
}

// A fence's index 255 is a hole the game does not draw, so it does not glow: as list counts it.
TEST_F(FullBrightTest, HighlightingLeavesAFencesHolesAlone) {
    OpenTextures({{"{grate", 16, 16}});
    // The top row is one glowing texel followed by 15 holes; every other row is plain 20.
    SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>(Y != 0 ? 20 : X == 0 ? 231 : 255); });
    Window->btRefreshClick(Window.get());
    Find<QAction>("HighlightFullBrights1")->setChecked(true);
    const QImage First = Shot(1);
    EXPECT_EQ(OutlinedPixels(First, QRect(0, 0, 2, 2)), 4) << "the full-bright texel";
    EXPECT_EQ(OutlinedPixels(First, SubMip(1)->rect()), 4) << "and none of the holes";
    EXPECT_EQ(TooltipAt(1, {3, 1}).toStdString(), "Texel 1, 0: index 255, #9F5B53\nUse right button for options")
        << "nor does the tooltip call a hole full-bright";
}

TEST_F(FullBrightTest, WithFullBrightColoursOffAnImportMatchesLitEntriesOnlyButKeepsGivenIndices) {
    QImage White(16, 16, QImage::Format_RGB32);
    White.fill(qRgb(255, 255, 255));
    const QImage Indexed = IndexedPicture(16, 16, [](int, int) { return uint8_t{250}; });
    const struct {
        const char* Name;
        bool FullBrights;
        QImage Picture;
        uint8_t Index;
    } Cases[] = {
        {"white, full-brights on", true, White, 254},
        {"white, full-brights off", false, White, 15},
        {"entry 250 given, full-brights off", false, Indexed, 250},
    };
    // The cases run on one texture with no undo between them. Each expects another index than the
    // one before left (254, 15, 250), so a paste that did nothing would fail.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Find<QAction>("FullBrightImports1")->setChecked(Case.FullBrights);
        QApplication::clipboard()->setImage(Case.Picture);
        PressOn(1);
        Choose("Paste1");
        EXPECT_EQ(SubMipBytes(0, 1), Bytes(256, Case.Index));
    }
}

TEST_F(FullBrightTest, RemakingAfterAnImportSamplesInTheSameUndoStep) {
    // Taken after SetUp wrote its glowing texels, so the undo has to bring those back too.
    const Bytes Opened = TextureBlock(0);
    Find<QAction>("RemakeSubMips1")->setChecked(true);
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(Red);
    PressOn(1);
    Choose("Paste1");
    const uint8_t RedIndex = NearestByScan(qRgb(255, 0, 0));
    // A picture of one colour leaves one possible result for every smaller sub-mip. Their sizes
    // are 256, 64, 16 and 4 bytes.
    for (int Number = 1; Number <= 4; ++Number)
        EXPECT_EQ(SubMipBytes(0, Number), Bytes(static_cast<size_t>(256 >> (2 * (Number - 1))), RedIndex)) << Number;
    EXPECT_EQ(TfVornicProbe::UndoStack(*Window).count(), 1);
    Choose("ActionUndo");
    EXPECT_EQ(TextureBlock(0), Opened);

    PressOn(2);
    // 8 by 8 is the size of sub-mip 2 here. The remake option is still on.
    QImage Small(8, 8, QImage::Format_RGB32);
    Small.fill(qRgb(0, 0, 255));
    QApplication::clipboard()->setImage(Small);
    Choose("Paste1");
    // In the block, sub-mip 3 follows the 40-byte header, 256 bytes of sub-mip 1 and 64 of sub-mip
    // 2, and is 16 bytes long. Opened still holds the right bytes, since the undo above restored
    // them.
    EXPECT_EQ(SubMipBytes(0, 3), Bytes(Opened.begin() + 40 + 256 + 64, Opened.begin() + 40 + 256 + 64 + 16))
        << "an import into another sub-mip remakes nothing";
}
