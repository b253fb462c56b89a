// Slots of -1 in maps opened through the ways in for maps of any kind: textures the compiler left
// to be found in a WAD. The list names them "(not embedded)"; choosing one shows nothing, asks
// nothing and leaves every texture command disabled. Load with its own filter gives -1 no meaning.

#include "platform/ListBox.h"
#include "tests/support/SharedFixtures.h"
#include "tests/ui/EditingFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int AnyVersionFilter = 2;

const QString NotEmbedded = QStringLiteral("(not embedded)");

// The window's commands that act on the selected texture, by object name.
const char* const TextureCommands[] = {"btShow", "btRefresh", "SaveBMP1",   "Load1",      "Copy1",
                                       "Paste1", "Sample1",   "ActionCopy", "ActionPaste"};

class NotEmbeddedSlotTest : public EditingTest {
protected:
    void SetUp() override { QApplication::clipboard()->clear(); }
    void TearDown() override { QApplication::clipboard()->clear(); }

    // Opens Map as a map named on the command line, all four sub-mips wanted.
    void OpenAtStart(const BuiltMap& Built) {
        for (const char* Name : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
            Find<QCheckBox>(Name)->setChecked(true);
        Map = Built;
        Window->OpenMapAtStart(QString::fromStdString(Folder.Write("leftout.bsp", Built.Image)));
        ASSERT_TRUE(TfVornicProbe::BspLoaded(*Window));
    }
    TListBox* List() const { return Find<TListBox>("MipNames"); }
    bool Enabled(const char* Name) const {
        if (auto* Button = Window->findChild<QPushButton*>(QString::fromLatin1(Name)))
            return Button->isEnabled();
        return Find<QAction>(Name)->isEnabled();
    }
    bool AnySubMipInView() const {
        for (int Number = 1; Number <= 4; ++Number)
            if (!SubMip(Number)->isHidden())
                return true;
        return false;
    }
    // What the window shows for the selected slot: nothing and no command for one left out, its
    // size, its sub-mips and every command for a texture.
    void ExpectSelectedSlot(bool LeftOut) {
        const int Selected = Slider()->value();
        SCOPED_TRACE("slot " + std::to_string(Selected));
        EXPECT_EQ(List()->ItemIndex(), Selected);
        EXPECT_TRUE(User.AllAnswered());
        if (!LeftOut) {
            const TBspMipEntry& Entry = Texture(Selected);
            EXPECT_EQ(Caption("MipEntryX"), QString::number(Entry.Width));
            EXPECT_EQ(Caption("MipEntryY"), QString::number(Entry.Height));
            EXPECT_FALSE(SubMip(1)->isHidden());
            EXPECT_EQ(SubMip(1)->Tag, Selected);
            for (const char* Command : TextureCommands) {
                if (std::string(Command) != "Paste1") { // enabled by what the clipboard holds
                    EXPECT_TRUE(Enabled(Command)) << Command;
                }
            }
            return;
        }
        EXPECT_EQ(Caption("MipEntryX"), QString());
        EXPECT_EQ(Caption("MipEntryY"), QString());
        EXPECT_FALSE(AnySubMipInView());
        for (const char* Command : TextureCommands)
            EXPECT_FALSE(Enabled(Command)) << Command;
        EXPECT_TRUE(Enabled("btSave"));
    }
    // The names the list shows, a slot left out as the list names it.
    std::vector<QString> ListedNames() const {
        std::vector<QString> Names;
        for (int Row = 0; Row < List()->count(); ++Row)
            Names.push_back(List()->item(Row)->text());
        return Names;
    }
};

std::vector<TestTexture> TenTextures() {
    std::vector<TestTexture> Textures;
    for (int Index = 0; Index < 10; ++Index)
        Textures.push_back({"t" + std::to_string(Index), 16 * (1 + Index % 3), 16});
    return Textures;
}

// Slots 1, 2, 5 and 9 left out. The directory moves the largest offset, t8's, to the end, so in
// the window's order slot 8 is the one of -1 and slot 9 shows t8.
BuiltMap ManySlotsLeftOut(MapKind Kind) {
    BuiltMap Map = BuildMapOf(Kind, TenTextures());
    for (const size_t Slot : {1, 2, 5, 9})
        LeaveSlotOut(Map, Slot);
    return Map;
}

const std::vector<bool> LeftOutInWindowOrder = {false, true, true, false, false, true, false, false, true, false};

} // namespace

TEST_F(NotEmbeddedSlotTest, AMapWhoseOnlySlotIsLeftOutOpensWithNothingToShow) {
    for (const MapKind Kind : {MapKind::Version29, MapKind::Bsp2, MapKind::Version23}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        const BuiltMap Cube = BuildMapOfOneSlotLeftOut(Kind);
        OpenAtStart(Cube);
        EXPECT_EQ(ListedNames(), std::vector<QString>{NotEmbedded});
        EXPECT_EQ(Caption("lDragHigh").toStdString(), "0");
        ExpectSelectedSlot(true);
        ExpectSaveDialog(Folder.PathOf("saved.bsp"));
        Find<QPushButton>("btSave")->click();
        EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), Cube.Image);
    }
}

TEST_F(NotEmbeddedSlotTest, LoadWithTheAnyVersionFilterKnowsSlotsLeftOutAndItsOwnFilterDoesNot) {
    const std::string Path = Folder.Write("cube.bsp", BuildMapOfOneSlotLeftOut(MapKind::Version23).Image);
    User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), AnyVersionFilter});
    Find<QPushButton>("btLoad")->click();
    EXPECT_EQ(ListedNames(), std::vector<QString>{NotEmbedded});
    ExpectSelectedSlot(true);

    User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), 1});
    User.ExpectErrorBox(
        QStringLiteral("Texture 0 lies outside the map file (header: 40 bytes at offset 147, map is 156 bytes)."));
    Find<QPushButton>("btLoad")->click();
    EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window));
}

TEST_F(NotEmbeddedSlotTest, SlotsLeftOutBetweenTexturesShowNothingWhereverTheyAreChosen) {
    OpenAtStart(ManySlotsLeftOut(MapKind::Version29));
    const std::vector<QString> Expected = {
        QStringLiteral("t0"), NotEmbedded,          NotEmbedded,          QStringLiteral("t3"), QStringLiteral("t4"),
        NotEmbedded,          QStringLiteral("t6"), QStringLiteral("t7"), NotEmbedded,          QStringLiteral("t8")};
    EXPECT_EQ(ListedNames(), Expected);
    ExpectSelectedSlot(false);
    for (int Slot = 0; Slot < 10; ++Slot) {
        Slider()->setSliderPosition(Slot);
        ExpectSelectedSlot(LeftOutInWindowOrder[static_cast<size_t>(Slot)]);
    }
    // Whatever else leads to the display leaves a slot left out without pictures and boxes.
    Slider()->setSliderPosition(5);
    Window->ZoomLevelClick(nullptr, TUpDown::TButton::Up);
    Find<QCheckBox>("ShowSubMip2")->setChecked(false);
    Find<QCheckBox>("AutoShow")->setChecked(false);
    Find<QCheckBox>("AutoShow")->setChecked(true);
    Window->MipNamesDblClick(List());
    Window->btShowClick(nullptr);
    Window->btRefreshClick(nullptr);
    ExpectSelectedSlot(true);
    Slider()->setSliderPosition(6);
    ExpectSelectedSlot(false);
    EXPECT_TRUE(SubMip(2)->isHidden()) << "sub-mip 2 is no longer wanted";
}

// With the list in focus, the arrow keys go through every slot; with another control in focus,
// Page Up and Page Down do. Neither stops at a slot left out.
TEST_F(NotEmbeddedSlotTest, TheKeysStepThroughSlotsLeftOutAsThroughAnyOther) {
    OpenAtStart(ManySlotsLeftOut(MapKind::Bsp2));
    ShowActive();
    List()->setFocus();
    for (int Slot = 1; Slot < 10; ++Slot) {
        QTest::keyClick(List(), Qt::Key_Down);
        EXPECT_EQ(Slider()->value(), Slot);
        ExpectSelectedSlot(LeftOutInWindowOrder[static_cast<size_t>(Slot)]);
    }
    Find<QPushButton>("btLoad")->setFocus();
    for (int Slot = 8; Slot >= 0; --Slot) {
        Press(Qt::Key_PageUp, Qt::NoModifier);
        EXPECT_EQ(Slider()->value(), Slot);
        ExpectSelectedSlot(LeftOutInWindowOrder[static_cast<size_t>(Slot)]);
    }
}

// Copy and Paste by their keys have nothing to act on; undo and redo go back to the texture they
// changed.
TEST_F(NotEmbeddedSlotTest, KeysOnASlotLeftOutChangeNothingAndUndoGoesBackToTheTextureChanged) {
    OpenAtStart(ManySlotsLeftOut(MapKind::Version29));
    ShowActive();
    const Bytes Opened = TfVornicProbe::MapImage(*Window);
    PressOn(1);
    User.ExpectMessage(SampleQuestion(), TModalResult::Yes);
    Choose("Sample1");
    const Bytes Sampled = TfVornicProbe::MapImage(*Window);
    ASSERT_NE(Sampled, Opened);

    Find<QPushButton>("btLoad")->setFocus();
    Press(Qt::Key_PageDown, Qt::NoModifier);
    ExpectSelectedSlot(true);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    Press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(Red);
    Press(Qt::Key_V);
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Sampled);
    EXPECT_TRUE(User.AllAnswered());

    Press(Qt::Key_Z);
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Opened);
    ExpectSelectedSlot(false);
    EXPECT_EQ(Slider()->value(), 0);
    Press(Qt::Key_PageDown, Qt::NoModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Sampled);
    EXPECT_EQ(Slider()->value(), 0);
    ExpectSelectedSlot(false);
}

// Named at start, am1's last slot of -1 is a slot left out; through Load's own filter it keeps
// the reading the window always gave it (RealMapWindowTest).
TEST_F(NotEmbeddedSlotTest, Am1NamedAtStartListsItsLastSlotAsNotEmbedded) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    Window->OpenMapAtStart(QString::fromStdString(FixturePath("maps/am1.bsp")));
    ASSERT_EQ(List()->count(), 23);
    for (int Slot = 0; Slot < 23; ++Slot) {
        SCOPED_TRACE(Slot);
        EXPECT_EQ(List()->item(Slot)->text() == NotEmbedded, Slot == 21);
        Slider()->setSliderPosition(Slot);
        ExpectSelectedSlot(Slot == 21);
    }
}
