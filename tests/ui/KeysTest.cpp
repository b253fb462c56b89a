/*
 * Drives the main window by keyboard and by wheel with Ctrl, and checks the shortcuts for load,
 * save, quit, copy, paste, undo, zoom and stepping through textures. The fixture opens a map of
 * three textures and shows the first. Tests that need unsaved changes paste a picture, and the
 * answers to dialogs are lined up before the key that raises them.
 */
#include "platform/ListBox.h"
#include "platform/UpDown.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

namespace {

class KeysTest : public EditingTest {
protected:
    void SetUp() override {
        // The clipboard is shared by the whole application, so it is emptied before and after a
        // test.
        QApplication::clipboard()->clear();
        OpenTextures({{"wall", 32, 32}, {"other", 16, 16}, {"third", 64, 32}});
        ShowActive();
    }
    void TearDown() override { QApplication::clipboard()->clear(); }
    QString Zoom() const { return Find<QLineEdit>("Edit1")->text(); }
    void Paste32() {
        QImage Picture(32, 32, QImage::Format_RGB32);
        Picture.fill(qRgb(200, 10, 10));
        QApplication::clipboard()->setImage(Picture);
        Press(Qt::Key_V);
    }
    void TurnWheel(int Degrees, Qt::KeyboardModifiers Modifiers) {
        QWidget* View = Find<QScrollArea>("ScrollBox1")->viewport();
        // Qt counts wheel turns in eighths of a degree: 15 degrees become 120, one notch of a
        // common mouse wheel.
        QWheelEvent Turn(QPointF(10, 10), View->mapToGlobal(QPointF(10, 10)), {}, {0, Degrees * 8}, Qt::NoButton,
                         Modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View, &Turn);
    }
};

} // namespace

TEST_F(KeysTest, CtrlOOpensTheLoadDialog) {
    // A map of one texture stands open first, so a count of 3 can only come from loading built.bsp
    // again.
    OpenBuiltMap(BuildMap({{"a", 16, 16}}).Image, "other.bsp"); // the dialog expected as for Load
    ExpectOpenDialog(Folder.PathOf("built.bsp"));
    Press(Qt::Key_O);
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 3);
}

TEST_F(KeysTest, CtrlSSavesOverTheMapsFileWithoutADialogAndCtrlShiftSAsksForAName) {
    Paste32();
    ASSERT_TRUE(Window->isWindowModified());
    Press(Qt::Key_S);
    // Compared with the map in memory, so the check does not depend on the index the pasted colour
    // was given.
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("built.bsp")), TfVornicProbe::MapImage(*Window));
    EXPECT_FALSE(Window->isWindowModified());
    ExpectSaveDialog(Folder.PathOf("copy.bsp"));
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("copy.bsp")), TfVornicProbe::MapImage(*Window));
    Paste32();
    Press(Qt::Key_Z);
    Paste32();
    Press(Qt::Key_S);
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("copy.bsp")), TfVornicProbe::MapImage(*Window))
        << "the map was last saved to copy.bsp";
}

TEST_F(KeysTest, CtrlQClosesWithTheUnsavedChangesQuestion) {
    Paste32();
    // Cancel keeps the changes, so the second Ctrl+Q asks again.
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Cancel);
    Press(Qt::Key_Q);
    EXPECT_TRUE(Window->isVisible());
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    Press(Qt::Key_Q);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(KeysTest, CtrlCAndCtrlVActOnSubMipOneOrTheSubMipLastPressed) {
    Press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(32, 32));
    // Until a sub-mip is pressed the keys act on sub-mip 1; sub-mip 2 has half its width and
    // height.
    PressOn(2);
    Press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(16, 16));
    QImage Red(16, 16, QImage::Format_RGB32);
    Red.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(Red);
    Press(Qt::Key_V);
    EXPECT_EQ(SubMipBytes(0, 2), Bytes(256, NearestByScan(qRgb(255, 0, 0))));
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
}

TEST_F(KeysTest, CtrlPlusMinusAndCtrlWheelZoomBetweenOneAndEight) {
    ASSERT_EQ(Zoom(), QStringLiteral("2"));
    Press(Qt::Key_Plus);
    EXPECT_EQ(Zoom(), QStringLiteral("3"));
    EXPECT_EQ(SubMip(1)->width(), 3 * 32);
    // Three steps down from 3 would pass 1; the zoom stops there.
    Press(Qt::Key_Minus);
    Press(Qt::Key_Minus);
    Press(Qt::Key_Minus);
    EXPECT_EQ(Zoom(), QStringLiteral("1"));
    // Seven notches lead from 1 to 8; the other three must change nothing.
    for (int Turn = 0; Turn < 10; ++Turn)
        TurnWheel(15, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), QStringLiteral("8"));
    EXPECT_EQ(SubMip(1)->width(), 8 * 32);
    TurnWheel(-15, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), QStringLiteral("7"));
    TurnWheel(-15, Qt::NoModifier);
    EXPECT_EQ(Zoom(), QStringLiteral("7")) << "the wheel alone scrolls";
}

TEST_F(KeysTest, PageDownAndPageUpGoToTheNextAndPreviousTexture) {
    // With the focus on a button, the keys reach the window's own shortcut rather than the slider.
    Find<QPushButton>("btShow")->setFocus();
    Press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(Slider()->value(), 1);
    EXPECT_EQ(Find<TListBox>("MipNames")->ItemIndex(), 1);
    EXPECT_EQ(SubMip(1)->Tag, 1);
    Press(Qt::Key_PageDown, Qt::NoModifier);
    Press(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(Slider()->value(), 2) << "the last texture";
    Press(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(Slider()->value(), 1);
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_PageUp);
    EXPECT_EQ(Slider()->value(), 0) << "the slider keeps its own page step while it has the focus";
}

TEST_F(KeysTest, TheCaptionNamesTheMapAndMarksUnsavedChanges) {
    // windowTitle returns the [*] placeholder as written; Qt shows an asterisk in its place only
    // while the window is modified, so the flag is checked apart from the text.
    EXPECT_EQ(Window->windowTitle().toStdString(), "Vornic - version 1.01 - built.bsp[*]");
    EXPECT_FALSE(Window->isWindowModified());
    Paste32();
    EXPECT_TRUE(Window->isWindowModified());
    Press(Qt::Key_Z);
    EXPECT_FALSE(Window->isWindowModified());
}

TEST(CaptionTest, WithoutAMapTheCaptionIsTheWindowsAlone) {
    // Declared before the window, so it is destroyed after it.
    TScriptedModalSeam User;
    TfVornic Window;
    EXPECT_EQ(Window.windowTitle().toStdString(), "Vornic - version 1.01");
}
