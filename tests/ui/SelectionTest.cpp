#include "platform/ListBox.h"
#include "tests/ui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTest>

class SelectionTest : public WindowTest {
protected:
    TListBox* List() const { return Find<TListBox>("MipNames"); }
    bool SaveAndCopyEnabled() const {
        return Find<QAction>("SaveBMP1")->isEnabled() && Find<QAction>("Copy1")->isEnabled();
    }
    bool AnySaveOrCopyEnabled() const {
        return Find<QAction>("SaveBMP1")->isEnabled() || Find<QAction>("Copy1")->isEnabled();
    }
    // The slider moved by the user to Position, as a drag or a key would.
    void MoveSliderTo(int Position) { Slider()->setValue(Position); }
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
    const std::array<qint64, 4> Before = PictureKeys();
    MoveSliderTo(3);
    EXPECT_EQ(List()->ItemIndex(), 3);
    EXPECT_EQ(Caption("lDragvalue").toStdString(), "3");
    EXPECT_EQ(Slider()->Tag, 3);
    EXPECT_EQ(SubMip(1)->Tag, 3);
    EXPECT_NE(PictureKeys()[0], Before[0]);
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_TRUE(SaveAndCopyEnabled());
}

TEST_F(SelectionTest, ARepeatedNotificationDisablesSaveAndCopyButKeepsTheImages) {
    OpenVariedMap();
    const std::array<qint64, 4> Before = PictureKeys();
    Window->TrackBar1Change(Slider());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(PictureKeys(), Before);
    Window->btShowClick(nullptr);
    EXPECT_TRUE(SaveAndCopyEnabled()) << "Show brings them back";
}

TEST_F(SelectionTest, WithoutAutoShowAnotherTextureIsHiddenUntilShown) {
    OpenVariedMap();
    Find<QCheckBox>("AutoShow")->setChecked(false);
    MoveSliderTo(2);
    EXPECT_TRUE(SubMip(1)->isHidden());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "64") << "its size is shown though it is not drawn";
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "64");
    Window->MipNamesDblClick(List());
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(SubMip(1)->Tag, 2);
}

TEST_F(SelectionTest, AListSenderLeavesTheListAloneAndOtherSendersSetIt) {
    OpenVariedMap();
    {
        const QSignalBlocker Quiet(Slider());
        Slider()->setValue(5);
    }
    Window->TrackBar1Change(List());
    EXPECT_EQ(List()->ItemIndex(), 0) << "a list box sender keeps the list's selection";
    Slider()->SetPosition(6);
    Window->TrackBar1Change(nullptr);
    EXPECT_EQ(List()->ItemIndex(), 6);
    Slider()->SetPosition(7);
    Window->TrackBar1Change(Window.get());
    EXPECT_EQ(List()->ItemIndex(), 7);
}

TEST_F(SelectionTest, ClickingTheListMovesTheSliderAndASliderSenderDoesNothing) {
    OpenVariedMap();
    List()->SetItemIndex(4);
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
    Window->MipNamesClick(List());
    EXPECT_FALSE(AnySaveOrCopyEnabled());
    EXPECT_FALSE(SubMip(1)->isHidden());
}

TEST_F(SelectionTest, EveryTextureOfAFullMapIsReachable) {
    OpenVariedMap(256);
    MoveSliderTo(255);
    EXPECT_EQ(List()->ItemIndex(), 255);
    EXPECT_EQ(SubMip(1)->Tag, 255);
    MoveSliderTo(300);
    EXPECT_EQ(Slider()->value(), 255);
}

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
    QTest::keyClick(Slider(), Qt::Key_Down);
    EXPECT_EQ(Slider()->value(), 1);
    EXPECT_EQ(List()->ItemIndex(), 1);
    QTest::keyClick(Slider(), Qt::Key_PageDown);
    EXPECT_EQ(Slider()->value(), 3);
}

TEST_F(SelectionByHandTest, ADoubleClickOnANameSelectsAndShowsItWithoutAutoShow) {
    Find<QCheckBox>("AutoShow")->setChecked(false);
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
    Slider()->setValue(4);
    EXPECT_TRUE(SubMip(1)->isHidden());
    Find<QCheckBox>("AutoShow")->setChecked(true);
    EXPECT_FALSE(SubMip(1)->isHidden());
    EXPECT_EQ(SubMip(1)->Tag, 4);
}
