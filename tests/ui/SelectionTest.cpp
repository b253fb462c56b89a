/*
 * Checks that the texture slider, the name list, the captions and the drawn image stay in step. A
 * test opens a map through the window fixture, moves one control or calls a handler directly, then
 * reads the outcome from the controls' values, their Tags and the picture keys. The first group of
 * tests does not show the window itself; the second shows it and sends key and mouse events to its
 * widgets. Opening a map leaves texture 0 selected and drawn, and the expectations count from
 * there.
 */
#include "platform/ListBox.h"
#include "tests/ui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

class SelectionTest : public WindowTest {
protected:
    TListBox* List() const { return Find<TListBox>("MipNames"); }
    // True when both actions are enabled, so it is the one to use with EXPECT_TRUE. With
    // EXPECT_FALSE it would already pass if one of the two were disabled.
    bool SaveAndCopyEnabled() const {
        return Find<QAction>("SaveBMP1")->isEnabled() && Find<QAction>("Copy1")->isEnabled();
    }
    // The counterpart for EXPECT_FALSE: it is false only when Save and Copy are both disabled.
    bool AnySaveOrCopyEnabled() const {
        return Find<QAction>("SaveBMP1")->isEnabled() || Find<QAction>("Copy1")->isEnabled();
    }
    // The slider moved by the user to Position, as a step of a drag does.
    void MoveSliderTo(int Position) { Slider()->setSliderPosition(Position); }
};

TEST_F(SelectionTest, BeforeAnyMapTheSliderOnlyMovesItsLabel) {
    MoveSliderTo(7);
    EXPECT_EQ(Caption("lDragvalue").toStdString(), "7");
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "");
    EXPECT_EQ(List()->ItemIndex(), -1);
    MoveSliderTo(10);
    EXPECT_EQ(Caption("lDragvalue").toStdString(), "10");
}

TEST_F(SelectionTest, MovingTheSliderSelectsDescribesAndShowsTheTexture) {
    OpenVariedMap();
    // A picture's key changes when the picture is replaced, so comparing keys taken before and
    // after tells whether an image was drawn again.
    const std::array<qint64, 4> Before = PictureKeys();
    MoveSliderTo(3);
    EXPECT_EQ(List()->ItemIndex(), 3);
    EXPECT_EQ(Caption("lDragvalue").toStdString(), "3");
    EXPECT_EQ(Slider()->Tag, 3);
    // SubMip Tags hold the index of the texture last drawn into the image, so 3 here means that
    // the drawing has caught up with the selection.
    EXPECT_EQ(SubMip(1)->Tag, 3);
    EXPECT_NE(PictureKeys()[0], Before[0]);
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_TRUE(SaveAndCopyEnabled());
}

TEST_F(SelectionTest, ARepeatedNotificationDisablesSaveAndCopyButKeepsTheImages) {
    OpenVariedMap();
    const std::array<qint64, 4> Before = PictureKeys();
    // The handler is called directly while the slider still stands at 0, the texture already
    // drawn. It finds nothing new to draw, which is the path that disables the two actions and
    // leaves the picture alone.
    Window->TrackBar1Change(Slider());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(PictureKeys(), Before);
    Window->btShowClick(nullptr);
    EXPECT_TRUE(SaveAndCopyEnabled()) << "Show brings them back";
}

TEST_F(SelectionTest, WithoutAutoShowAnotherTextureIsHiddenUntilShown) {
    OpenVariedMap();
    // Has to be unticked before the slider moves, otherwise the move itself would draw texture 2.
    Find<QCheckBox>("AutoShow")->setChecked(false);
    MoveSliderTo(2);
    EXPECT_TRUE(SubMip(1)->isHidden());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "64") << "its size is shown though it is not drawn";
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "64");
    // A double-click draws the selected texture whether or not AutoShow is ticked, so the Tag
    // becomes 2 here.
    Window->MipNamesDblClick(List());
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(SubMip(1)->Tag, 2);
}

TEST_F(SelectionTest, AListSenderLeavesTheListAloneAndOtherSendersSetIt) {
    OpenVariedMap();
    {
        // Blocks the slider's signals so that setValue(5) does not run the handler. The slider
        // then stands at 5 while the list is still at 0, and only the direct call below could
        // bring them together. The inner scope ends the blocking before that call.
        const QSignalBlocker Quiet(Slider());
        Slider()->setValue(5);
    }
    Window->TrackBar1Change(List());
    EXPECT_EQ(List()->ItemIndex(), 0) << "a list box sender keeps the list's selection";
    Slider()->SetPosition(6);
    Window->TrackBar1Change(nullptr);
    EXPECT_EQ(List()->ItemIndex(), 6);
    Slider()->SetPosition(7);
    // The window is neither the list nor the slider; it stands for a sender of some other kind and
    // is treated like the null sender above.
    Window->TrackBar1Change(Window.get());
    EXPECT_EQ(List()->ItemIndex(), 7);
}

TEST_F(SelectionTest, ClickingTheListMovesTheSliderAndASliderSenderDoesNothing) {
    OpenVariedMap();
    List()->SetItemIndex(4);
    // The list is at 4 and the slider still at 0. With the slider as sender the click handler must
    // not copy the list's index over, so the value stays 0 until the list itself is the sender.
    Window->MipNamesClick(Slider());
    EXPECT_EQ(Slider()->value(), 0);
    Window->MipNamesClick(List());
    EXPECT_EQ(Slider()->value(), 4);
    EXPECT_EQ(SubMip(1)->Tag, 4);
    EXPECT_TRUE(SaveAndCopyEnabled());
    List()->SetItemIndex(-1);
    Window->MipNamesClick(List());
    EXPECT_EQ(Slider()->value(), 0) << "no selection counts as -1, clamped to the slider's minimum";
}

TEST_F(SelectionTest, ClickingTheSelectedNameAgainDisablesSaveAndCopy) {
    OpenVariedMap();
    // Row 0 is already selected and drawn after opening, so this click changes no position and
    // ends like a repeated notification.
    Window->MipNamesClick(List());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_FALSE(SubMip(1)->isHidden());
}

TEST_F(SelectionTest, EveryTextureOfAFullMapIsReachable) {
    // 256 textures have the indices 0 to 255, so 255 is the last valid position and 300 is clamped
    // to it by the slider.
    OpenVariedMap(256);
    MoveSliderTo(255);
    EXPECT_EQ(List()->ItemIndex(), 255);
    EXPECT_EQ(SubMip(1)->Tag, 255);
    MoveSliderTo(300);
    EXPECT_EQ(Slider()->value(), 255);
}

// Opens the map in a window that is on screen, for tests that send input to its widgets. The
// constructor handles the pending events last, so that the widgets have their final geometry
// before a test computes a point to click.
class SelectionByHandTest : public SelectionTest {
protected:
    SelectionByHandTest() {
        Window->show();
        OpenVariedMap();
        QApplication::processEvents();
    }
};

TEST_F(SelectionByHandTest, ArrowKeysOnTheSliderFollowItsHandleDownTheList) {
    Slider()->setFocus();
    // Down moves the slider by one step and PageDown by a page of two: 0, then 1, then 3.
    QTest::keyClick(Slider(), Qt::Key_Down);
    EXPECT_EQ(Slider()->value(), 1);
    EXPECT_EQ(List()->ItemIndex(), 1);
    QTest::keyClick(Slider(), Qt::Key_PageDown);
    EXPECT_EQ(Slider()->value(), 3);
}

TEST_F(SelectionByHandTest, ADoubleClickOnANameSelectsAndShowsItWithoutAutoShow) {
    Find<QCheckBox>("AutoShow")->setChecked(false);
    // visualItemRect gives viewport coordinates, which is why the clicks go to the list's viewport
    // and not to the list.
    const QRect Item = List()->visualItemRect(List()->item(2));
    // The first click of a double-click arrives as a click of its own.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, Item.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, Item.center());
    EXPECT_EQ(Slider()->value(), 2);
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(SubMip(1)->Tag, 2);
}

TEST_F(SelectionByHandTest, CheckingAutoShowAgainShowsTheSelectedTexture) {
    Find<QCheckBox>("AutoShow")->setChecked(false);
    MoveSliderTo(4);
    EXPECT_TRUE(SubMip(1)->isHidden());
    // Ticking the box is enough to draw the texture chosen meanwhile; the slider is not moved
    // again.
    Find<QCheckBox>("AutoShow")->setChecked(true);
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(SubMip(1)->Tag, 4);
}

// Where the centre of the slider's handle is when the slider stands at Position.
QPoint HandleCentre(const TTrackBar& Bar, int Position) {
    // Fills the style option by hand because QSlider's own initStyleOption is protected. The
    // fields must match what the slider paints with, or the style would place the handle somewhere
    // else and a press would miss it.
    QStyleOptionSlider Option;
    Option.initFrom(&Bar);
    Option.orientation = Bar.orientation();
    Option.minimum = Bar.minimum();
    Option.maximum = Bar.maximum();
    Option.tickPosition = Bar.tickPosition();
    Option.tickInterval = Bar.tickInterval();
    Option.upsideDown = !Bar.invertedAppearance(); // vertical
    // The position comes from the parameter and not from the bar, so a test can ask where the
    // handle will be before it has moved there.
    Option.sliderPosition = Position;
    Option.sliderValue = Position;
    Option.singleStep = Bar.singleStep();
    Option.pageStep = Bar.pageStep();
    return Bar.style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, &Bar).center();
}

// Every notification of a drag runs the handler, its end too: a drag that comes back to the
// texture it started from ends with Save and Copy disabled, though that texture stays in view.
TEST_F(SelectionByHandTest, ADragBackToTheSameTextureEndsWithSaveAndCopyDisabled) {
    ASSERT_TRUE(SaveAndCopyEnabled());
    // The press lands on the handle itself, so it starts a drag. The drag then goes 0, 1, 0 and is
    // released at 0: the two moves each draw a new texture, while the release repeats the one just
    // drawn.
    QTest::mousePress(Slider(), Qt::LeftButton, {}, HandleCentre(*Slider(), 0));
    QTest::mouseMove(Slider(), HandleCentre(*Slider(), 1));
    EXPECT_EQ(Caption("lDragvalue").toStdString(), "1");
    EXPECT_EQ(SubMip(1)->Tag, 1) << "each step of the drag shows its texture";
    QTest::mouseMove(Slider(), HandleCentre(*Slider(), 0));
    EXPECT_EQ(SubMip(1)->Tag, 0);
    EXPECT_TRUE(SaveAndCopyEnabled()) << "shown again at the last step";
    QTest::mouseRelease(Slider(), Qt::LeftButton, {}, HandleCentre(*Slider(), 0));
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_FALSE(AnySaveOrCopyEnabled()) << "the end of the drag is a notification too";
    EXPECT_FALSE(SubMip(1)->isHidden());
}

TEST_F(SelectionByHandTest, AKeyThatCannotMoveTheSliderFurtherStillDisablesSaveAndCopy) {
    Slider()->setFocus();
    ASSERT_TRUE(SaveAndCopyEnabled());
    // The slider is at its minimum, so Up leaves the value at 0, yet the handler runs and sees the
    // same texture again.
    QTest::keyClick(Slider(), Qt::Key_Up);
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_FALSE(SubMip(1)->isHidden());
}

TEST_F(SelectionByHandTest, AClickBesideTheHandleStepsAPageAndShowsThatTexture) {
    // 40 pixels below the handle's centre is past the handle but still on the slider, so the click
    // moves by a page, from 0 to 2, instead of starting a drag.
    const QPoint Below = HandleCentre(*Slider(), 0) + QPoint(0, 40);
    QTest::mouseClick(Slider(), Qt::LeftButton, {}, Below);
    EXPECT_EQ(Slider()->value(), 2);
    EXPECT_EQ(List()->ItemIndex(), 2);
    EXPECT_EQ(SubMip(1)->Tag, 2);
}
