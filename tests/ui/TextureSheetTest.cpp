/*
 * Drives the texture sheet with mouse and key events on an opened map and reads back its rows, its
 * status line and pixels grabbed from its view. The fixture opens seven textures whose slot
 * numbers the tests rely on, and the sheet must be open before the helpers that read it are used.
 * Traffic runs both ways: clicks in the sheet move the main window's slider and list, while
 * selections, edits, saves and map changes there reach the sheet through the event loop, so tests
 * wait for those with qWaitFor.
 */
#include "imaging/TextureSheet.h"
#include "platform/ListBox.h"
#include "tests/ui/EditingFixture.h"
#include "ui/TexturePreview.h"
#include "ui/TextureSheetModel.h"
#include "ui/TextureSheetWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Gives the same palette index for each texel, so a texture filled by it has one colour wherever
// it is sampled and a pixel check need not know the scale.
uint8_t flat(uint8_t Index, int, size_t) { return Index; }

class TextureSheetTest : public EditingTest {
protected:
    void SetUp() override {
        using std::placeholders::_1;
        using std::placeholders::_2;
        // The order fixes the slot numbers used below: 0 is +0door, 1 *water, 4 sky1, 5 Brick. The
        // sizes hold two pairs of equal area, and one name starts with a capital, for the sorting
        // test.
        OpenTextures({{"+0door", 16, 16, std::bind(flat, 20, _1, _2)},
                      {"*water", 64, 64, std::bind(flat, 30, _1, _2)},
                      {"{grate", 16, 16},
                      {"+1door", 32, 16},
                      {"sky1", 256, 128},
                      {"Brick", 64, 64, std::bind(flat, 100, _1, _2)},
                      {"arch", 128, 128}});
        ShowActive();
    }

    // Null until the sheet has been opened. It is looked up anew on each call, so it stays right
    // when a test replaces Window.
    TTextureSheetWindow* Sheet() const { return Window->findChild<TTextureSheetWindow*>(); }
    QListView* View() const { return Sheet()->findChild<QListView*>(QStringLiteral("SheetView")); }
    QString Line() const { return Sheet()->findChild<QLabel*>(QStringLiteral("SheetLine"))->text(); }

    // A control of the sheet by its accessible name, as a screen reader finds it.
    template <typename Control> Control* Named(const char* Name) const {
        for (Control* Found : Sheet()->findChildren<Control*>())
            if (Found->accessibleName() == QString::fromLatin1(Name))
                return Found;
        ADD_FAILURE() << "No control of the sheet is named " << Name;
        return nullptr;
    }

    void OpenWithF6() {
        // Press adds Ctrl unless told otherwise, so the bare F6 has to name NoModifier.
        Press(Qt::Key_F6, Qt::NoModifier);
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Sheet()));
        Sheet()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Sheet()));
    }

    // The names the sheet shows, row by row.
    QStringList Names() const {
        QStringList Shown;
        for (int Row = 0; Row < View()->model()->rowCount(); ++Row)
            Shown.append(View()->model()->index(Row, 0).data().toString());
        return Shown;
    }

    // Row counts the cells as shown, after filter and sort, and is no slot number: with the filter
    // "brick", row 0 is slot 5.
    QPoint CellCentre(int Row) const { return View()->visualRect(View()->model()->index(Row, 0)).center(); }
    // The top left of the picture area of the cell of Row, in the view's viewport.
    QPoint PictureCorner(int Row) const {
        const QRect Cell = View()->visualRect(View()->model()->index(Row, 0));
        // The picture area is centred across the cell and starts 4 pixels below its top; 64 is
        // half its width of 128. A cell 150 wide puts the corner 75 - 64 = 11 pixels from its left
        // edge.
        return Cell.topLeft() + QPoint(Cell.width() / 2 - 64, 4);
    }
    // grab paints the viewport at once, so the pixel shows the state of this moment. Setting the
    // alpha byte makes it comparable with opaque colours such as 0xFFFF00FF.
    QRgb ShownAt(QPoint Where) const { return View()->viewport()->grab().toImage().pixel(Where) | 0xFF000000; }

    void TypeFilter(const QString& Text) {
        auto* Filter = Named<QLineEdit>("Filter");
        QTest::mouseClick(Filter, Qt::LeftButton);
        // Select all and Delete clear what an earlier call typed, so the filter ends up holding
        // just Text; an empty Text leaves it empty, which shows the whole map again.
        QTest::keyClick(Filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Filter, Qt::Key_Delete);
        QTest::keyClicks(Filter, Text);
    }

    QListWidgetItem* ListedItem() const { return Find<TListBox>("MipNames")->currentItem(); }
};

TEST_F(TextureSheetTest, F6OpensAWindowOfItsOwnWithEveryTexture) {
    OpenWithF6();
    EXPECT_FALSE(Sheet()->isModal());
    EXPECT_EQ(Sheet()->windowTitle(), QStringLiteral("Textures - built.bsp"));
    EXPECT_EQ(View()->accessibleName(), QStringLiteral("Texture sheet"));
    EXPECT_EQ(View()->viewMode(), QListView::IconMode);
    EXPECT_TRUE(View()->uniformItemSizes());
    EXPECT_EQ(Names(), QStringList({QStringLiteral("+0door"), QStringLiteral("*water"), QStringLiteral("{grate"),
                                    QStringLiteral("+1door"), QStringLiteral("sky1"), QStringLiteral("Brick"),
                                    QStringLiteral("arch")}));
    EXPECT_EQ(Line(), QStringLiteral("7 textures"));
    EXPECT_EQ(View()->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("*water\n64 x 64 liquid\nslot 1"));        // a version-23 map does not tell its faces
    EXPECT_EQ(ShownAt(PictureCorner(1) + QPoint(3, 3)), GameColor(30)); // the cell's picture, as the command line's
    EXPECT_EQ(View()->currentIndex().row(), 0) << "the main window's selection";
}

TEST_F(TextureSheetTest, ThePopupMenusItemOpensItAndNeedsAMap) {
    const QPoint Inside = SubMip(1)->mapTo(Window.get(), QPoint(4, 4));
    // Queued before the right click, so it runs when events are next processed, with the menu up.
    // An ASSERT in here leaves the lambda alone; the wait further down then fails if no sheet
    // appears.
    QTimer::singleShot(0, [this] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        const QList<QAction*> Items = Menu->actions();
        const auto Found = std::find_if(Items.begin(), Items.end(), [](const QAction* Item) {
            return Item->text() == QStringLiteral("Texture sheet");
        });
        ASSERT_NE(Found, Items.end());
        EXPECT_EQ((*(Found - 1))->text(), QStringLiteral("Preview"));
        EXPECT_TRUE((*(Found + 1))->isSeparator());
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(*Found).center());
    });
    QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {}, Inside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sheet() != nullptr && Sheet()->isVisible(); }));
    EXPECT_TRUE(Find<QAction>("Sheet1")->isEnabled());
    // The old window is destroyed before the next is built; assigning alone would construct the
    // new one while the old still lives. The new window has opened no map, so both actions must be
    // off.
    Window.reset();
    Window = std::make_unique<TfVornic>();
    EXPECT_FALSE(Find<QAction>("Sheet1")->isEnabled());
    EXPECT_FALSE(Find<QAction>("ActionSheet")->isEnabled());
}

TEST_F(TextureSheetTest, TheFilterKeepsPartsOfNamesAndKinds) {
    OpenWithF6();
    TypeFilter(QStringLiteral("DOOR"));
    EXPECT_EQ(Names(), QStringList({QStringLiteral("+0door"), QStringLiteral("+1door")}));
    EXPECT_EQ(Line(), QStringLiteral("2 of 7 textures"));
    // The signs are taken literally: "*" keeps *water alone, where a wildcard would keep all
    // seven.
    for (const auto& [Kind, Kept] : {std::pair{"*", "*water"}, {"{", "{grate"}, {"sky", "sky1"}}) {
        TypeFilter(QString::fromLatin1(Kind));
        EXPECT_EQ(Names(), QStringList({QString::fromLatin1(Kept)})) << Kind;
    }
    TypeFilter(QStringLiteral("+"));
    EXPECT_EQ(Names(), QStringList({QStringLiteral("+0door"), QStringLiteral("+1door")}));
    // Only sky1 has no "r" in its name, so 7 - 1 = 6 remain.
    TypeFilter(QStringLiteral("r"));
    EXPECT_EQ(Names().size(), 6);
    TypeFilter(QString());
    EXPECT_EQ(Names().size(), 7);
}

TEST_F(TextureSheetTest, SortsAsTheCommandLine) {
    OpenWithF6();
    auto* Sort = Named<QComboBox>("Sort");
    QTest::mouseClick(Sort, Qt::LeftButton); // its list opens; Escape closes it, the keys then step
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    QTest::keyClick(Sort, Qt::Key_Down);
    EXPECT_EQ(Sort->currentText(), QStringLiteral("Name"));
    // Case is ignored: arch comes before Brick, though by character codes B (66) would precede a
    // (97). The signs keep their code order, * (42) and + (43) ahead of the letters and { (123)
    // after them.
    EXPECT_EQ(Names(), QStringList({QStringLiteral("*water"), QStringLiteral("+0door"), QStringLiteral("+1door"),
                                    QStringLiteral("arch"), QStringLiteral("Brick"), QStringLiteral("sky1"),
                                    QStringLiteral("{grate")}));
    QTest::keyClick(Sort, Qt::Key_Down);
    EXPECT_EQ(Sort->currentText(), QStringLiteral("Size"));
    // Largest area first: 256 x 128 = 32768, 128 x 128 = 16384, twice 64 x 64 = 4096, 32 x 16 =
    // 512, twice 16 x 16 = 256. Within a tie the lower slot comes first here, *water (1) before
    // Brick (5) and +0door (0) before {grate (2).
    EXPECT_EQ(Names(), QStringList({QStringLiteral("sky1"), QStringLiteral("arch"), QStringLiteral("*water"),
                                    QStringLiteral("Brick"), QStringLiteral("+1door"), QStringLiteral("+0door"),
                                    QStringLiteral("{grate")}));
}

TEST_F(TextureSheetTest, AClickPicksTheTextureInTheMainWindowAndADoubleClickOpensThePreview) {
    OpenWithF6();
    TypeFilter(QStringLiteral("brick"));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(0));
    EXPECT_EQ(Slider()->Position(), 5);
    EXPECT_EQ(ListedItem()->text(), QStringLiteral("Brick"));
    EXPECT_EQ(Caption("lDragvalue"), QStringLiteral("5"));
    EXPECT_EQ(Caption("MipEntryX"), QStringLiteral("64"));
    EXPECT_TRUE(SubMip(1)->isVisible()) << "shown, as AutoShow shows a texture picked in the list";
    EXPECT_EQ(Window->findChild<TTexturePreview*>(), nullptr);

    TypeFilter(QString());
    // The first click of a double-click arrives as a click of its own.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(1));
    // Checked before the double-click, so that the preview found afterwards is the double-click's
    // work.
    EXPECT_EQ(Window->findChild<TTexturePreview*>(), nullptr);
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(1));
    EXPECT_EQ(Slider()->Position(), 1);
    auto* Preview = Window->findChild<TTexturePreview*>();
    ASSERT_NE(Preview, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preview->isVisible(); }));
    EXPECT_EQ(Preview->windowTitle(), QStringLiteral("Preview - *water"));
}

TEST_F(TextureSheetTest, FollowsTheMainWindowsSelection) {
    OpenWithF6();
    auto* List = Find<TListBox>("MipNames");
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(4)).center());
    // Nothing is filtered or sorted, so list row 4 and sheet row 4 are both sky1. Current and
    // selected are separate states in a Qt view, so both are checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View()->currentIndex().row() == 4; }));
    EXPECT_TRUE(View()->selectionModel()->isSelected(View()->model()->index(4, 0)));
}

TEST_F(TextureSheetTest, FollowsAnEditItsUndoASaveAsAndAnotherMap) {
    OpenWithF6();
    const QPoint Texel = PictureCorner(0) + QPoint(20, 20);
    ASSERT_EQ(ShownAt(Texel), GameColor(20));
    QApplication::clipboard()->setImage(IndexedPicture(16, 16, [](int, int) { return uint8_t{50}; }));
    Window->ActionPasteExecute(Window.get()); // into sub-mip 1 of +0door
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownAt(Texel) == GameColor(50); }));
    Window->ActionUndoExecute(Window.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownAt(Texel) == GameColor(20); }));
    QApplication::clipboard()->clear();

    // The dialog's answer is scripted before the click that opens it. With the paste undone and
    // the map saved, opening the next one raises no question about unsaved changes.
    ExpectSaveDialog(Folder.PathOf("renamed.bsp"));
    Window->btSaveClick(Window.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sheet()->windowTitle() == QStringLiteral("Textures - renamed.bsp"); }));
    OpenBuiltMap(BuildMap({{"other", 16, 16}}).Image, "other.bsp");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sheet()->windowTitle() == QStringLiteral("Textures - other.bsp"); }));
    EXPECT_EQ(Names(), QStringList({QStringLiteral("other")}));
}

// Between the main window letting its map go and the sheet taking up the next one, nothing of the
// old map is drawn: its texels are gone.
TEST_F(TextureSheetTest, DrawsNothingOfAMapThatIsGone) {
    OpenWithF6();
    ASSERT_EQ(ShownAt(PictureCorner(0) + QPoint(3, 3)), GameColor(20));
    OpenBuiltMap(BuildMap({{"other", 16, 16}}).Image, "other.bsp"); // the sheet follows once this is done
    // Grabbed without a wait after the opening; processing events first would let the sheet catch
    // up and hide the state under test. In the grid below, any 7 x 7 square holds a sampled pixel,
    // so a leftover picture of that size or more is hit.
    const QImage Between = View()->viewport()->grab().toImage();
    for (int Y = 0; Y < Between.height(); Y += 7)
        for (int X = 0; X < Between.width(); X += 7)
            ASSERT_EQ(Between.pixel(X, Y) | 0xFF000000, SheetBackground) << X << ", " << Y;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Names() == QStringList({QStringLiteral("other")}); }));
}

// A version-29 map tells the faces of each slot; a slot of -1 is "(not embedded)" there, and a click
// picks it in the list too, where nothing is shown for it. The window lists the largest offset
// last; a click still picks the texture clicked.
TEST_F(TextureSheetTest, FacesSlotsOfMinusOneAndTheWindowsOwnOrder) {
    BuiltMap Faced = BuildMapOf(MapKind::Version29, {{"wall", 16, 16}, {"floor", 32, 32}, {"gone", 16, 16}});
    LeaveSlotOut(Faced, 2);
    // The first list gives the slot of each texture entry, the second the entry each face uses:
    // entry 0 is slot 0, used once, and entry 1 is slot 2, used three times. That yields the face
    // counts in the tooltips.
    AddFaceLumps(Faced, MapKind::Version29, {0, 2}, {0, 1, 1, 1});
    Window->OpenMapAtStart(QString::fromStdString(Folder.Write("faces.bsp", Faced.Image)));
    ASSERT_EQ(Find<TListBox>("MipNames")->item(1)->text(), QStringLiteral("(not embedded)"));
    OpenWithF6();
    EXPECT_EQ(Names(),
              QStringList({QStringLiteral("wall"), QStringLiteral("floor"), QStringLiteral("(not embedded)")}));
    EXPECT_EQ(View()->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("wall\n16 x 16 plain\nslot 0, 1 face"));
    EXPECT_EQ(View()->model()->index(2, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("(not embedded)\nslot 2, 3 faces"));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(1));
    EXPECT_EQ(ListedItem()->text(), QStringLiteral("floor")) << "the window lists it last";
    // The slider counts list rows. The window lists wall, (not embedded), floor, so slot 1 sits at
    // position 2; a slider at 1 would mean the slot was taken for the row.
    EXPECT_EQ(Slider()->Position(), 2);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(2));
    EXPECT_EQ(ListedItem()->text(), QStringLiteral("(not embedded)"));
    EXPECT_EQ(Caption("MipEntryX"), QString());
}

// The sheet shows every texture of a map of more than 256; those the window does not list cannot
// be picked there, and the sheet says so.
TEST_F(TextureSheetTest, ShowsTexturesPastTheWindowsListButCannotPickThem) {
    std::vector<TestTexture> Many;
    for (int Index = 0; Index < 300; ++Index)
        Many.push_back({"t" + std::to_string(Index), 16, 16});
    User.ExpectNotice(QStringLiteral("This map holds 300 textures; the window shows the first 256."));
    Window->OpenMapAtStart(
        QString::fromStdString(Folder.Write("many.bsp", BuildMapOf(MapKind::Version29, Many).Image)));
    OpenWithF6();
    EXPECT_EQ(View()->model()->rowCount(), 300);
    EXPECT_EQ(Line(), QStringLiteral("300 textures; the main window lists the first 256"));
    TypeFilter(QStringLiteral("t280"));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(0));
    EXPECT_EQ(Line(), QStringLiteral("The main window lists the first 256 textures; slot 280 cannot be chosen there."));
    // A refused pick leaves the slider where it was, at the first texture.
    EXPECT_EQ(Slider()->Position(), 0);
    // Slot 255 is the last of the 256 listed, counting from 0, so it marks the boundary where
    // picking still works.
    TypeFilter(QStringLiteral("t255"));
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(0));
    EXPECT_EQ(Slider()->Position(), 255);
}

TEST_F(TextureSheetTest, OutlinesFullBrightsWhileTheMainWindowsOptionAsks) {
    SetSubMipBytes(5, 1, [](int X, int Y) { return static_cast<uint8_t>(X == 0 && Y == 0 ? 240 : 100); });
    OpenWithF6();
    const QPoint Corner = PictureCorner(5); // texel (0, 0) of Brick, 64 x 64 at twice its size
    // Checked with the option off first, so that the later match can come only from switching it
    // on.
    EXPECT_NE(ShownAt(Corner), 0xFFFF00FF);
    Find<QAction>("HighlightFullBrights1")->setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownAt(Corner) == 0xFFFF00FF; }));
}

} // namespace
