/*
 * Checks how the four sub-mip images are drawn, placed, zoomed, hidden and used through their
 * pop-up menu. Expected pixels come from the map's own bytes and the game palette, expected places
 * from literal rectangles. Drawing and arranging are tested apart: picture keys reveal a new
 * drawing, Tags name the texture drawn, and geometry shows a new arrangement. An image that is not
 * wanted is either hidden or parked at negative coordinates, and the tests keep these two states
 * distinct.
 */
#include "core/Exception.h"
#include "imaging/Palette.h"
#include "platform/ProgressBar.h"
#include "platform/ScrollBox.h"
#include "platform/UpDown.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GamePalettePicture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

QRgb GameColor(int Index) { return LoadGamePalettePicture().color(Index); }

// A map of one W x H texture whose sub-mip 1 bytes are given by Pixel(x, y).
Bytes MapOfOneTexture(int32_t W, int32_t H, uint8_t (*Pixel)(int32_t X, int32_t Y)) {
    // Starts from a built map and overwrites sub-mip 1 only. Pixel is a plain function pointer, so
    // the lambdas passed to it cannot capture anything.
    BuiltMap Map = BuildMap({{"one", W, H}});
    // The pixels of sub-mip 1 begin 40 bytes after the texture's header starts. Rows follow one
    // another without padding: with a width of 64, texel (1, 2) is byte First + 129.
    const size_t First = Map.TextureHeaderAt(0) + 40;
    for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X)
            Map.Image[First + static_cast<size_t>(Y * W + X)] = Pixel(X, Y);
    return Map.Image;
}

} // namespace

class SubMipDisplayTest : public WindowTest {
protected:
    // Ticks boxes 2 to 4; the first one is ticked from the start. Tests call it before opening a
    // map so that the first drawing covers all four images.
    void ShowAllFour() {
        for (const char* Name : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
            Find<QCheckBox>(Name)->setChecked(true);
    }
    // Expected[0] belongs to SubMip1. Full rectangles are compared, so a wrong size fails as well
    // as a wrong position.
    void ExpectPlaces(const std::array<QRect, 4>& Expected) {
        for (int Number = 1; Number <= 4; ++Number)
            EXPECT_EQ(SubMip(Number)->geometry(), Expected[static_cast<size_t>(Number - 1)]) << "SubMip" << Number;
    }
    TUpDown* Zoom() const { return Find<TUpDown>("ZoomLevel"); }
};

TEST_F(SubMipDisplayTest, EverySubMipHoldsItsTexturesIndicesInTheGamePalette) {
    ShowAllFour();
    OpenVariedMap();
    // Reads the same file separately from the window, so the expected sizes and bytes do not come
    // from the images under test.
    const ModelOfMap Model(Folder.PathOf("varied.bsp"));
    const TBspMipEntry& Entry = Model.Entry(0);
    for (int Number = 1; Number <= 4; ++Number) {
        SCOPED_TRACE(Number);
        const QImage& Picture = SubMip(Number)->Picture();
        const int W = Entry.SubMipWidth(Number);
        const int H = Entry.SubMipHeight(Number);
        ASSERT_EQ(Picture.size(), QSize(W, H));
        ASSERT_EQ(Picture.format(), QImage::Format_Indexed8);
        EXPECT_EQ(Picture.colorTable(), LoadGamePalettePicture().colorTable());
        // The map stores rows of exactly W bytes, while QImage pads its scan lines to four bytes.
        // That matters for narrow sub-mips, so pixels are compared through pixelIndex and not as
        // blocks of memory.
        const uint8_t* Pixels = Entry.SubMipAddress(Number);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                ASSERT_EQ(Picture.pixelIndex(X, Y), Pixels[Y * W + X]) << X << "," << Y;
    }
}

TEST_F(SubMipDisplayTest, RowsOfAWideTextureAreItsWidthLong) {
    // X + 3 * Y makes a wrong row length visible: texel (0, 1) should be 3, but with rows of 32 it
    // would be 32. The largest value is 63 + 93 = 156, so no byte wraps round.
    OpenBuiltMap(MapOfOneTexture(64, 32, [](int32_t X, int32_t Y) { return static_cast<uint8_t>(X + 3 * Y); }));
    const QImage& Picture = SubMip(1)->Picture();
    ASSERT_EQ(Picture.size(), QSize(64, 32));
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 64; ++X)
            ASSERT_EQ(Picture.pixelIndex(X, Y), (X + 3 * Y) & 0xFF) << X << "," << Y;
}

TEST_F(SubMipDisplayTest, OnScreenEachTexelIsAZoomSizedBlockOfItsColour) {
    // Y * 16 + X uses each of the 256 palette indices once. At the starting zoom of 2 the 16 x 16
    // texture covers 32 x 32 pixels.
    OpenBuiltMap(MapOfOneTexture(16, 16, [](int32_t X, int32_t Y) { return static_cast<uint8_t>(Y * 16 + X); }));
    const QImage Shot = SubMip(1)->grab().toImage();
    ASSERT_EQ(Shot.size(), QSize(32, 32));
    // Halving the screen coordinates gives the texel: pixel (5, 3) belongs to texel (2, 1), index
    // 18. The alpha bits are set on the grabbed pixel so that only the colours can differ.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Shot.pixel(X, Y) | 0xFF000000, GameColor((Y / 2) * 16 + X / 2)) << X << "," << Y;
    // The two corners are indices 0 and 255. Literal colours check the palette itself, which the
    // loop above takes from the loader.
    EXPECT_EQ(Shot.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Shot.pixel(31, 31), qRgb(0x9F, 0x5B, 0x53));
}

TEST_F(SubMipDisplayTest, DrawingHidesTheProgressBarAgain) {
    OpenVariedMap();
    EXPECT_TRUE(Find<TProgressBar>("ProgressBar1")->isHidden());
    // Texture 0 is 64 x 64 and the bar counts from 0, so its maximum is 63.
    EXPECT_EQ(Find<TProgressBar>("ProgressBar1")->Max(), 63);
}

// One arrangement: texture size W x H, zoom Z and the set of images shown. In Shown, bit 0 stands
// for sub-mip 1 and bit 3 for sub-mip 4, so 15 is all four, 14 leaves out the first and 11 the
// third.
struct LayoutCase {
    const char* Name;
    int32_t W, H, Z;
    uint8_t Shown;
    std::array<QRect, 4> Places;
};

// Images start at (8, 8) with 2 pixels between them. Normally the others form a row below sub-mip
// 1, at y = 8 + 128 + 2 = 138 in the first case; a texture higher than wide puts all in one row.
// Sizes are divided before zooming: 20 / 8 is 2, times 3 gives 6, not 7. A parked image goes to
// minus the first image's size minus 10, so 64 x 32 gives (-74, -42).
const LayoutCase Layouts[] = {
    {"square at zoom 2",
     64,
     64,
     2,
     15,
     {QRect(8, 8, 128, 128), QRect(8, 138, 64, 64), QRect(74, 138, 32, 32), QRect(108, 138, 16, 16)}},
    {"higher than wide at zoom 1",
     32,
     64,
     1,
     15,
     {QRect(8, 8, 32, 64), QRect(42, 8, 16, 32), QRect(60, 8, 8, 16), QRect(70, 8, 4, 8)}},
    {"sub-mips 2 to 4 after sub-mip 1 was 128 x 128",
     64,
     64,
     2,
     14,
     {QRect(-138, -138, 128, 128), QRect(8, 8, 64, 64), QRect(74, 8, 32, 32), QRect(108, 8, 16, 16)}},
    {"a width of 20 at zoom 3",
     20,
     20,
     3,
     15,
     {QRect(8, 8, 60, 60), QRect(8, 70, 30, 30), QRect(40, 70, 15, 15), QRect(57, 70, 6, 6)}},
    {"a middle sub-mip left out",
     64,
     32,
     1,
     11,
     {QRect(8, 8, 64, 32), QRect(8, 42, 32, 16), QRect(-74, -42, 32, 32), QRect(42, 42, 8, 4)}},
};

TEST_F(SubMipDisplayTest, ArrangesTheImagesForEachSizeZoomAndSet) {
    for (const LayoutCase& Case : Layouts) {
        SCOPED_TRACE(Case.Name);
        // Parked images keep their previous size, so each case starts from the same arrangement.
        // The left-out sub-mip 3 in the last case is still 32 x 32 from this call.
        Window->ArrangeSubMips(64, 64, 2, 2, 15); // SubMip1 last sized 128 x 128
        Window->ArrangeSubMips(Case.W, Case.H, Case.Z, 2, Case.Shown);
        ExpectPlaces(Case.Places);
    }
}

TEST_F(SubMipDisplayTest, ParkingUsesTheFirstImagesSizeForEveryImage) {
    Window->ArrangeSubMips(64, 64, 2, 2, 15);
    // An empty set parks all four at -(128 + 10) = -138, even sub-mip 4, which is only 16 pixels
    // wide.
    Window->ArrangeSubMips(64, 64, 2, 2, 0);
    for (int Number = 1; Number <= 4; ++Number)
        EXPECT_EQ(SubMip(Number)->pos(), QPoint(-138, -138)) << Number;
    EXPECT_EQ(SubMip(4)->size(), QSize(16, 16)) << "a parked image keeps its size";
}

TEST_F(SubMipDisplayTest, AZoomChangeResizesWithoutDrawing) {
    ShowAllFour();
    OpenVariedMap();
    const std::array<qint64, 4> Drawn = PictureKeys();
    // One step goes from zoom 2 to 3: 64 becomes 192, and the 8 texels of sub-mip 4 become 24. The
    // unchanged keys show that the existing pictures are merely scaled.
    Zoom()->Step(TUpDown::TButton::Up);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text().toStdString(), "3");
    EXPECT_EQ(SubMip(1)->size(), QSize(192, 192));
    EXPECT_EQ(SubMip(4)->size(), QSize(24, 24));
    EXPECT_EQ(PictureKeys(), Drawn);
}

TEST_F(SubMipDisplayTest, ClickingTheZoomArrowsZoomsTheShownTexture) {
    Window->show();
    OpenVariedMap();
    // Lets the shown window finish its layout, so that the arrows have their real size and place
    // when they are clicked.
    QApplication::processEvents();
    auto* UpArrow = Zoom()->findChild<QWidget*>(QStringLiteral("UpArrow"));
    QTest::mouseClick(UpArrow, Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text().toStdString(), "3");
    EXPECT_EQ(SubMip(1)->width(), 3 * 64);
    QTest::mouseClick(Zoom()->findChild<QWidget*>(QStringLiteral("DownArrow")), Qt::LeftButton);
    EXPECT_EQ(SubMip(1)->width(), 2 * 64);
}

TEST_F(SubMipDisplayTest, ZoomStaysBetweenOneAndEight) {
    OpenVariedMap();
    // From 2, six steps reach the upper limit of 8 and the other four change nothing. On the way
    // down, seven steps reach 1 and the last three are ignored.
    for (int I = 0; I < 10; ++I)
        Zoom()->Step(TUpDown::TButton::Up);
    EXPECT_EQ(SubMip(1)->width(), 8 * 64);
    for (int I = 0; I < 10; ++I)
        Zoom()->Step(TUpDown::TButton::Down);
    EXPECT_EQ(SubMip(1)->width(), 64);
}

TEST_F(SubMipDisplayTest, RefreshDrawsEveryShownSubMipAgainAndShowDoesNot) {
    Find<QCheckBox>("ShowSubMip2")->setChecked(true);
    OpenVariedMap();
    const std::array<qint64, 4> Drawn = PictureKeys();
    // Texture 0 is already drawn, so Show has nothing to do. Refresh draws regardless, but just
    // for the images whose boxes are ticked.
    Find<QPushButton>("btShow")->click();
    EXPECT_EQ(PictureKeys(), Drawn);
    Find<QPushButton>("btRefresh")->click();
    const std::array<qint64, 4> Redrawn = PictureKeys();
    EXPECT_NE(Redrawn[0], Drawn[0]);
    EXPECT_NE(Redrawn[1], Drawn[1]);
    EXPECT_EQ(Redrawn[2], Drawn[2]) << "sub-mip 3 is not shown";
    // A Tag of -1 marks an image that has not been drawn.
    EXPECT_EQ(SubMip(3)->Tag, -1);
}

TEST_F(SubMipDisplayTest, WithEveryBoxUncheckedNothingIsInViewYetSaveAndCopyAreEnabled) {
    OpenVariedMap();
    Find<QCheckBox>("ShowSubMip1")->setChecked(false);
    EXPECT_EQ(TfVornicProbe::ShownSubMips(*Window), 0);
    for (int Number = 1; Number <= 4; ++Number) {
        // Both far edges must be negative, which puts the whole image beyond the top left corner.
        // The images are parked there and not necessarily hidden.
        EXPECT_LT(SubMip(Number)->x() + SubMip(Number)->width(), 0) << Number;
        EXPECT_LT(SubMip(Number)->y() + SubMip(Number)->height(), 0) << Number;
    }
    EXPECT_TRUE(Find<QAction>("SaveBMP1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Copy1")->isEnabled());
}

TEST_F(SubMipDisplayTest, UncheckingTheFirstBoxParksItAndTheSecondTakesItsPlace) {
    Find<QCheckBox>("ShowSubMip2")->setChecked(true);
    OpenVariedMap();
    Find<QCheckBox>("ShowSubMip1")->setChecked(false);
    EXPECT_EQ(SubMip(1)->pos(), QPoint(-138, -138));
    // The places are worked out from the ticked images alone, so sub-mip 2 moves up to the first
    // position.
    EXPECT_EQ(SubMip(2)->geometry(), QRect(8, 8, 64, 64));
    EXPECT_FALSE(SubMip(1)->isHidden()) << "parked, not hidden";
}

TEST_F(SubMipDisplayTest, BoxesChangedWithoutAMapTakeEffectAtTheNextOpen) {
    Find<QCheckBox>("ShowSubMip1")->setChecked(false);
    Find<QCheckBox>("ShowSubMip4")->setChecked(true);
    // Only bit 3, for sub-mip 4, is set. The set is kept although there is no map to draw yet.
    EXPECT_EQ(TfVornicProbe::ShownSubMips(*Window), 8);
    EXPECT_TRUE(SubMip(4)->isHidden());
    OpenVariedMap();
    EXPECT_FALSE(SubMip(4)->isHidden());
    EXPECT_EQ(SubMip(4)->geometry(), QRect(8, 8, 16, 16));
    EXPECT_TRUE(SubMip(1)->isHidden()) << "never shown, only moved";
}

TEST_F(SubMipDisplayTest, ScrollRangeFollowsTheShownImages) {
    Window->show();
    OpenVariedMap();
    for (int I = 0; I < 6; ++I)
        Zoom()->Step(TUpDown::TButton::Up);
    const QWidget* Content = Find<TScrollBox>("ScrollBox1")->Content();
    // Six steps take the zoom from 2 to 8, so the image is 64 * 8 = 512 pixels wide. The content
    // adds the 8-pixel margin at the left and top and none beyond the image.
    EXPECT_EQ(Content->size(), QSize(8 + 512, 8 + 512));
}

// The slot left out of the map reads its header one byte before the texture lump; whatever that
// header says, the model's refusal is what the window shows.
TEST_F(SubMipDisplayTest, ATextureOutsideTheMapIsListedButNotDrawn) {
    const TVariedMap Varied = OpenVariedMap();
    const ModelOfMap Model(Folder.PathOf("varied.bsp"));
    const auto Slot = static_cast<uint8_t>(Varied.UnembeddedSlot);
    std::string Refusal;
    // Takes the wording from the model's own exception, so the window is compared with what the
    // model says. If nothing were thrown, Refusal would stay empty and the assertion below would
    // stop the test.
    try {
        Model.Directory.CheckInsideImage(Slot);
    } catch (const Exception& Error) {
        Refusal = Error.Message();
    }
    ASSERT_NE(Refusal.find("Texture " + std::to_string(Slot) + " lies outside the map file"), std::string::npos);
    const std::array<qint64, 4> Before = PictureKeys();
    // Queued before the slider moves, because the error box opens while the move is being handled.
    // The window adds the full stop to the model's message.
    User.ExpectErrorBox(QString::fromStdString(Refusal + "."));
    Slider()->setSliderPosition(Slot);
    // The size captions come from the slot's header and are filled in although the drawing is
    // refused.
    EXPECT_EQ(Caption("MipEntryX").toStdString(), std::to_string(Model.Entry(Slot).Width));
    EXPECT_EQ(Caption("MipEntryY").toStdString(), std::to_string(Model.Entry(Slot).Height));
    EXPECT_TRUE(SubMip(1)->isHidden());
    EXPECT_EQ(PictureKeys(), Before);
    EXPECT_FALSE(Find<QAction>("SaveBMP1")->isEnabled());
}

TEST_F(SubMipDisplayTest, ATextureWithoutWidthOrHeightFailsToDrawAndKeepsThePicture) {
    struct Case {
        const char* Name;
        int32_t W, H;
    };
    for (const Case& Row : {Case{"width 0", 0, 16}, Case{"height 0", 16, 0}}) {
        SCOPED_TRACE(Row.Name);
        // The first texture can be drawn, so opening the map leaves a picture and a Tag of 0 that
        // must survive the failed drawing of texture 1.
        const BuiltMap Map = BuildMap({{"fine", 16, 16}, {"empty", Row.W, Row.H}});
        OpenBuiltMap(Map.Image);
        const qint64 Before = SubMip(1)->Picture().cacheKey();
        User.ExpectErrorBox(QStringLiteral("Range check error."));
        Slider()->setSliderPosition(1);
        EXPECT_EQ(SubMip(1)->Picture().cacheKey(), Before);
        EXPECT_EQ(SubMip(1)->Tag, 0);
        // The progress bar has to go away after a failed drawing too, not just after a complete
        // one.
        EXPECT_TRUE(Find<TProgressBar>("ProgressBar1")->isHidden());
        EXPECT_FALSE(Find<QAction>("SaveBMP1")->isEnabled());
    }
}

// Shows all four images on screen so that clicks can reach them, and ends by clearing the
// clipboard, which the whole application shares and a later test would otherwise find filled.
class PopupMenuTest : public SubMipDisplayTest {
protected:
    PopupMenuTest() {
        ShowAllFour();
        Window->show();
        OpenVariedMap();
        QApplication::processEvents();
    }
    ~PopupMenuTest() override { QApplication::clipboard()->clear(); }

    // A right-click as the window gets it, so the image's pop-up menu opens by itself.
    void OpenMenuOn(int Number) {
        // The click goes to the native window handle and not to the image widget, so Qt finds the
        // widget under the point and produces the context menu event itself. The point therefore
        // has to be in window coordinates; (2, 2) lies inside even the smallest image.
        QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {},
                          SubMip(Number)->mapTo(Window.get(), QPoint(2, 2)));
        // The menu may open after the click returns, hence the wait of up to two seconds. A failed
        // assertion leaves this helper only, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return TfVornicProbe::PopupMenu(*Window)->isVisible(); }, 2000));
    }
    // Hides the menu again, since an open pop-up would receive the next click in place of the
    // image.
    void RightClick(int Number) {
        OpenMenuOn(Number);
        TfVornicProbe::PopupMenu(*Window)->hide();
    }
    void LeftClick(int Number) {
        QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {},
                          SubMip(Number)->mapTo(Window.get(), QPoint(2, 2)));
    }
};

TEST_F(PopupMenuTest, ActsOnTheImageLastPressed) {
    LeftClick(3);
    EXPECT_EQ(TfVornicProbe::PopupImage(*Window), SubMip(3)) << "a left click alone changes the target";
    EXPECT_FALSE(TfVornicProbe::PopupMenu(*Window)->isVisible());
    RightClick(2);
    EXPECT_EQ(TfVornicProbe::PopupImage(*Window), SubMip(2));
}

TEST_F(PopupMenuTest, PasteIsEnabledExactlyWhenTheClipboardHoldsAPicture) {
    QApplication::clipboard()->setText(QStringLiteral("just text"));
    // The menu is opened anew after each change of the clipboard, and the action's state is read
    // after that.
    RightClick(1);
    EXPECT_FALSE(Find<QAction>("Paste1")->isEnabled());
    QApplication::clipboard()->setImage(SubMip(1)->Picture());
    RightClick(1);
    EXPECT_TRUE(Find<QAction>("Paste1")->isEnabled());
    for (const char* Name : {"Load1", "Sample1", "About1"})
        EXPECT_TRUE(Find<QAction>(Name)->isEnabled()) << Name;
}

TEST_F(PopupMenuTest, AboutIsChosenFromTheMenuOfAShownImage) {
    User.ExpectMessage(AboutBox(), TModalResult::OK);
    OpenMenuOn(4);
    QMenu* Menu = TfVornicProbe::PopupMenu(*Window);
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Find<QAction>("About1")).center());
    // The About box may appear after the click has returned, so the test waits for the scripted
    // answer to be used.
    EXPECT_TRUE(QTest::qWaitFor([this] { return User.AllAnswered(); }, 2000));
    EXPECT_FALSE(Menu->isVisible());
}
