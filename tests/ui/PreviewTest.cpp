/*
 * Opens the preview window over a small map and checks that its picture, title and text line
 * follow the selection, the time, the options and edits. The expected picture is not stored:
 * Rendered draws the same slot from the fixture's own copy of the map, and ExpectPictureShows
 * compares it with a grab of the widget pixel by pixel. That needs zoom 1 and a paused clock,
 * which typing a time brings about. The preview may catch up after the event that caused a change,
 * so tests wait for the new title or colour before they check the rest.
 */
#include "bsp/MapTextures.h"
#include "imaging/TextureRenderer.h"
#include "platform/ListBox.h"
#include "platform/SubMipImage.h"
#include "tests/support/SharedFixtures.h"
#include "tests/ui/EditingFixture.h"
#include "ui/TexturePreview.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// A texture of one colour. The last two parameters are ignored; they are there so that std::bind
// can fix the index and leave a function of the shape OpenTextures takes.
uint8_t flat(uint8_t Index, int, size_t) { return Index; }

class PreviewTest : public EditingTest {
protected:
    void SetUp() override {
        using std::placeholders::_1;
        using std::placeholders::_2;
        // Tests use these positions as slots, so their order matters. The three door frames differ
        // in colour to tell which one is drawn, "+1door" is wider than the others, "slime" lacks
        // its frame 1, and the fence has holes (255) at its even indices.
        OpenTextures({{"+0door", 16, 16, std::bind(flat, 20, _1, _2)},
                      {"+1door", 32, 16, std::bind(flat, 21, _1, _2)},
                      {"+2door", 16, 16, std::bind(flat, 22, _1, _2)},
                      {"*water", 64, 64},
                      {"{grate", 16, 16, [](int, size_t Index) { return uint8_t(Index % 2 == 0 ? 255 : 40); }},
                      {"+0slime", 16, 16},
                      {"+2slime", 16, 16}});
        ShowActive();
    }

    // Null until the preview has been opened. It is looked up afresh at each call, so it stays
    // right after a test has replaced the window.
    TTexturePreview* Preview() const { return Window->findChild<TTexturePreview*>(); }

    // A control of the preview by its accessible name, as a screen reader finds it.
    template <typename Control> Control* Named(const char* Name) const {
        for (Control* Found : Preview()->findChildren<Control*>())
            if (Found->accessibleName() == QString::fromLatin1(Name))
                return Found;
        // A missing name is recorded as a failure that tells which control was wanted.
        ADD_FAILURE() << "No control of the preview is named " << Name;
        return nullptr;
    }

    void OpenWithF5() {
        Press(Qt::Key_F5, Qt::NoModifier);
        ASSERT_NE(Preview(), nullptr);
        // The tests click in the window and grab its picture, so they wait until it is really on
        // the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Preview()));
    }

    // Clicks texture Index in the main window's list, as a user does.
    void SelectInList(int Index) {
        auto* List = Find<TListBox>("MipNames");
        // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list around it.
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(Index)).center());
        ASSERT_EQ(Slider()->Position(), Index);
    }

    // Types Text into the spin box named Name, as a user does.
    void TypeInto(const char* Name, const QString& Text) {
        // The steps depend on each other: the window must be active for the click to give the box
        // the focus, Ctrl+A makes the text replace the old value instead of joining it, and Return
        // commits it.
        auto* Box = Named<QAbstractSpinBox>(Name);
        Preview()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Preview()));
        QTest::mouseClick(Box, Qt::LeftButton);
        QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Box, Text);
        QTest::keyClick(Box, Qt::Key_Return);
    }

    QString Line() const { return Preview()->findChild<QLabel*>(QStringLiteral("PreviewLine"))->text(); }

    // The frame render gives for texture Slot of the open map at Options.
    TRenderedFrame Rendered(size_t Slot, const TRenderOptions& Options) const {
        // Works from Map.Image, so this must hold the same bytes as the map the window has open.
        // The cast is needed because the view takes a pointer to writable bytes.
        const TMapTextures Textures({const_cast<uint8_t*>(Map.Image.data()), static_cast<int32_t>(Map.Image.size())});
        const TTextureAnimations Animations = TTextureAnimations::Of(Textures.Lump());
        return TTextureRenderer(RenderSubjectOf(Textures.Lump(), Animations, Slot, GameTexturePalette()))
            .Frame(Options);
    }

    // Every pixel of the picture at zoom 1 is the game colour of the frame's texel.
    void ExpectPictureShows(const TRenderedFrame& Frame) const {
        const QImage Shown = Named<QWidget>("Preview picture")->grab().toImage();
        ASSERT_EQ(Shown.size(), QSize(Frame.Width, Frame.Height));
        for (int Y = 0; Y < Frame.Height; ++Y)
            for (int X = 0; X < Frame.Width; ++X) {
                // Texels are stored row by row: at a width of 16 the pixel (3, 2) is texel 35.
                const size_t Texel = static_cast<size_t>(Y * Frame.Width + X);
                // Holes show the checkerboard of the preview, which the frame knows nothing about.
                if (Frame.IsTransparent(Texel))
                    continue;
                ASSERT_EQ(Shown.pixel(X, Y) & RGB_MASK, GameColor(Frame.Indices[Texel]) & RGB_MASK) << X << ", " << Y;
            }
    }
};

TEST_F(PreviewTest, F5OpensAWindowOfItsOwnThatFollowsTheSelection) {
    OpenWithF5();
    EXPECT_FALSE(Preview()->isModal());
    EXPECT_EQ(Preview()->windowTitle(), QStringLiteral("Preview - +0door"));
    SelectInList(3);
    // The title may change after the click has returned, so it is waited for; the line below it is
    // read once the title is right.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->windowTitle() == QStringLiteral("Preview - *water"); }));
    EXPECT_EQ(Line(), QStringLiteral("Liquid: unlit, warped"));
    SelectInList(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->windowTitle() == QStringLiteral("Preview - +0slime"); }));
    // Only frames 0 and 2 of this animation are in the map, so the preview names the gap instead
    // of the timing.
    EXPECT_EQ(Line(), QStringLiteral("The game refuses this map: Missing frame 1 of +0slime"));
}

TEST_F(PreviewTest, ThePopupMenusItemOpensIt) {
    const QPoint Inside = SubMip(1)->mapTo(Window.get(), QPoint(4, 4));
    // Set up before the right click, because the menu may hold the control flow until it is
    // closed; the timer then fires while the menu is open. The assertions inside leave the lambda,
    // not the test.
    QTimer::singleShot(0, [this] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        const QList<QAction*> Items = Menu->actions();
        const auto Found = std::find_if(Items.begin(), Items.end(),
                                        [](const QAction* Item) { return Item->text() == QStringLiteral("Preview"); });
        ASSERT_NE(Found, Items.end());
        QAction* Item = *Found;
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
    });
    // Sent to the native window and not to the image, so the position has to be in the window's
    // coordinates, as mapTo gives it.
    QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {}, Inside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview() != nullptr && Preview()->isVisible(); }));
}

TEST_F(PreviewTest, SettingTheTimePausesAndShowsThatFrameWhichSwitchingTexturesKeeps) {
    OpenWithF5();
    Named<QSpinBox>("Zoom")->setValue(1);
    EXPECT_TRUE(Named<QPushButton>("Play")->isChecked());
    TypeInto("Time", QStringLiteral("0.45"));
    EXPECT_FALSE(Named<QPushButton>("Play")->isChecked());
    EXPECT_DOUBLE_EQ(Preview()->Time(), 0.45);
    // A running clock would have moved on by about 0.12 s in this time, so an unchanged value
    // shows that it stands still.
    QTest::qWait(120);
    EXPECT_DOUBLE_EQ(Preview()->Time(), 0.45); // paused
    EXPECT_EQ(Line(), QStringLiteral("Animation +0door: frame 2 of 3, 0.2 s a frame"));
    TRenderOptions At;
    At.Time = 0.45;
    ExpectPictureShows(Rendered(0, At));
    SelectInList(1); // another frame of the same animation: the time and so the frame stay
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->windowTitle() == QStringLiteral("Preview - +1door"); }));
    EXPECT_DOUBLE_EQ(Preview()->Time(), 0.45);
    ExpectPictureShows(Rendered(1, At));
    // 0.45 s at 0.2 s a frame is frame 2, counted from zero, which is filled with 22. The 256
    // texels also show that the 16 x 16 frame is drawn and not the selected texture of 32 x 16.
    EXPECT_EQ(Rendered(1, At).Indices, std::vector<uint8_t>(256, 22));

    Preview()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Preview()));
    QTest::mouseClick(Named<QPushButton>("Play"), Qt::LeftButton);
    EXPECT_TRUE(Named<QPushButton>("Play")->isChecked());
    // Playing goes on from 0.45, so the clock passes 0.5 soon after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->Time() > 0.5; }));
}

TEST_F(PreviewTest, ShowsAFencesHolesOverACheckerboardAndTheSubMipOfTheDistance) {
    OpenWithF5();
    SelectInList(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->windowTitle() == QStringLiteral("Preview - {grate"); }));
    Named<QSpinBox>("Zoom")->setValue(1);
    // Typing a time pauses the clock, so the grab and the expected frame belong to the same
    // moment.
    TypeInto("Time", QStringLiteral("1"));
    TypeInto("Distance", QStringLiteral("500"));
    EXPECT_EQ(Preview()->findChild<QLabel*>(QStringLiteral("PreviewSubMip"))->text(), QStringLiteral("Sub-mip 3"));
    QTest::mouseClick(Named<QCheckBox>("Light"), Qt::LeftButton);
    EXPECT_TRUE(Named<QSpinBox>("Light row")->isEnabled());
    TypeInto("Light row", QStringLiteral("10"));
    // The expected frame is rendered with the options of the preview itself. The typed values are
    // therefore checked separately, or a wrong one would change both pictures alike.
    const TRenderOptions Chosen = Preview()->Options();
    EXPECT_EQ(Chosen.LightRow, 10);
    EXPECT_DOUBLE_EQ(Chosen.Distance, 500);
    const TRenderedFrame Frame = Rendered(4, Chosen);
    ASSERT_TRUE(Frame.HasTransparency());
    ExpectPictureShows(Frame);
    const QImage Shown = Named<QWidget>("Preview picture")->grab().toImage();
    // Index 0 is even and so a hole at the top left corner. Equal red, green and blue show a grey
    // of the checkerboard there.
    const QRgb Checker = Shown.pixel(0, 0); // a hole: the checkerboard's grey
    EXPECT_EQ(qRed(Checker), qGreen(Checker));
    EXPECT_EQ(qGreen(Checker), qBlue(Checker));
}

TEST_F(PreviewTest, RemembersItsSizeZoomAndOptions) {
    OpenWithF5();
    Named<QSpinBox>("Zoom")->setValue(5);
    Named<QSpinBox>("Tile")->setValue(3);
    Named<QCheckBox>("Opaque fences")->setChecked(true);
    Named<QCheckBox>("Alternate")->setChecked(true);
    Preview()->resize(500, 460);
    Preview()->close();
    // The old window is gone before the new one is made, so the values can only come from what was
    // stored in between.
    Window.reset();
    Window = std::make_unique<TfVornic>();
    ShowActive();
    OpenWithF5();
    EXPECT_EQ(Named<QSpinBox>("Zoom")->value(), 5);
    EXPECT_EQ(Named<QSpinBox>("Tile")->value(), 3);
    EXPECT_TRUE(Named<QCheckBox>("Opaque fences")->isChecked());
    EXPECT_TRUE(Named<QCheckBox>("Alternate")->isChecked());
    // Not touched above, so it must still be off: restoring may not tick everything.
    EXPECT_FALSE(Named<QCheckBox>("Light")->isChecked());
    EXPECT_EQ(Preview()->size(), QSize(500, 460));
    // The new window has no map, so the title names no texture although the preview's settings
    // came back.
    EXPECT_EQ(Preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(Line(), QStringLiteral("No map is open."));
}

} // namespace

namespace {

TEST_F(PreviewTest, FollowsAnEditAndItsUndo) {
    OpenWithF5();
    Named<QSpinBox>("Zoom")->setValue(1);
    // Stops the animation at frame 0, the one that is edited. While playing, the picture would
    // also turn to the colours of the other two frames.
    TypeInto("Time", QStringLiteral("0"));
    QApplication::clipboard()->setImage(IndexedPicture(16, 16, [](int, int) { return uint8_t{50}; }));
    Window->ActionPasteExecute(Window.get()); // into sub-mip 1 of +0door, which frame 0 shows
    // Grabs the picture anew at each call, as the waits below need. Both the texture and the
    // pasted picture have a single colour, so one pixel is enough.
    const auto PictureIndexAt = [&] {
        return Named<QWidget>("Preview picture")->grab().toImage().pixel(3, 3) & RGB_MASK;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return PictureIndexAt() == (GameColor(50) & RGB_MASK); }));
    Window->ActionUndoExecute(Window.get());
    // 20 is the index that frame 0 was filled with at the start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return PictureIndexAt() == (GameColor(20) & RGB_MASK); }));
    QApplication::clipboard()->clear();
}

} // namespace

namespace {

// am1.bsp's directory ends in a slot of -1 and the window lists its largest texture last, so the
// window's order is not the directory's: the preview still draws the texture selected.
TEST_F(PreviewTest, DrawsTheLiquidSelectedInARealMap) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    // Replaces the fixture's small map, since Rendered draws from this image and must see the same
    // file as the window.
    Map.Image = ReadFileBytes(FixturePath("maps/am1.bsp"));
    OpenMap(FixturePath("maps/am1.bsp"));
    OpenWithF5();
    Named<QSpinBox>("Zoom")->setValue(1);
    Named<QSpinBox>("Tile")->setValue(2);
    TypeInto("Time", QStringLiteral("2.35"));
    auto* List = Find<TListBox>("MipNames");
    const QList<QListWidgetItem*> Found = List->findItems(QStringLiteral("*lava_a1"), Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1);
    // The row is found by name, because a row number of the list cannot be used as a slot of the
    // directory here.
    SelectInList(List->row(Found.first()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview()->windowTitle() == QStringLiteral("Preview - *lava_a1"); }));
    EXPECT_EQ(Line(), QStringLiteral("Liquid: unlit, warped"));
    TRenderOptions At;
    At.Time = 2.35;
    // Must match the Tile set in the preview: the picture's size is compared before its pixels.
    At.Tile = 2;
    ExpectPictureShows(Rendered(1, At)); // slot 1 of the directory
}

} // namespace
