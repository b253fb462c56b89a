/*
 * Exercises the platform layer piece by piece, without the program's main window: file filters,
 * the palette bitmap, the custom widgets and the message and file dialogs. Widgets are rendered
 * into images or driven by synthetic input, with signal spies counting what they report. Dialogs
 * never wait for a person: a TScriptedModalSeam is told which boxes to expect, and what to answer,
 * before the code that opens them runs. Several widget tests check that user actions raise a
 * signal while changes made by the program stay silent.
 */
#include "core/RunErrors.h"
#include "imaging/PaletteBitmap.h"
#include "platform/Application.h"
#include "platform/FileDialog.h"
#include "platform/FileFilter.h"
#include "platform/ListBox.h"
#include "platform/MessageDialogs.h"
#include "platform/ProgressBar.h"
#include "platform/ScrollBox.h"
#include "platform/SubMipImage.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "tests/support/ScriptedModalSeam.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(FileFilterTest, TurnsEachTextAndPatternPairIntoOneNameFilter) {
    struct Case {
        const char* Filter;
        QStringList NameFilters;
    };
    // A pattern that the text already shows is not added again, so "(*.BMP)" stays single.
    // "(*:BSP)" has a colon and does not count as "*.BSP", so that one is appended. Semicolons
    // between patterns become spaces, and an empty filter gives an empty list.
    const Case Cases[] = {
        {"Quake BSP Map files (*:BSP)|*.BSP", {QStringLiteral("Quake BSP Map files (*:BSP) (*.BSP)")}},
        {"Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP",
         {QStringLiteral("Windows BMP File (*.BMP)"), QStringLiteral("Quake MIP File (*.MIP)")}},
        {"Pictures|*.bmp;*.png", {QStringLiteral("Pictures (*.bmp *.png)")}},
        {"", {}},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Filter);
        EXPECT_EQ(NameFiltersOf(QString::fromLatin1(Row.Filter)), Row.NameFilters);
    }
}

TEST(FileFilterTest, CountsFilterIndicesFromOne) {
    const QString Filter = QStringLiteral("Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP");
    EXPECT_EQ(FilterIndexOf(Filter, QStringLiteral("Windows BMP File (*.BMP)")), 1);
    EXPECT_EQ(FilterIndexOf(Filter, QStringLiteral("Quake MIP File (*.MIP)")), 2);
    // A name that is not in the filter falls back to the first entry; it gives neither 0 nor an
    // error.
    EXPECT_EQ(FilterIndexOf(Filter, QStringLiteral("Something else")), 1);
}

TEST(PaletteBitmapTest, SizedOneSideAtATimeHoldsBoth) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(5);
    // A QImage with a zero side is null and reports width 0, so the bitmap has to remember the 5
    // itself until the height arrives.
    EXPECT_EQ(Bitmap.Width(), 5);
    Bitmap.SetHeight(3);
    EXPECT_EQ(Bitmap.Image().size(), QSize(5, 3));
}

TEST(PaletteBitmapTest, PaletteRelativeValuesStoreTheirIndex) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(2);
    Bitmap.SetHeight(1);
    Bitmap.SetPalette(std::make_unique<TPalette>(QVector<QRgb>{qRgb(1, 2, 3), qRgb(10, 20, 30), qRgb(7, 8, 9)}));
    // A palette-relative value names an entry directly, so 2 is stored as 2 with no colour
    // matching. The second pixel is checked by colour instead: entry 1 is (10, 20, 30).
    Bitmap.SetPixel(0, 0, PaletteIndexColor(2));
    Bitmap.SetPixel(1, 0, PaletteIndexColor(1));
    ASSERT_EQ(Bitmap.Image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(Bitmap.Image().pixelIndex(0, 0), 2);
    EXPECT_EQ(Bitmap.Image().pixel(1, 0), qRgb(10, 20, 30));
}

TEST(PaletteBitmapTest, PlainColourValuesAreRedGreenBlueFromTheLowByte) {
    TPaletteBitmap Bitmap;
    Bitmap.SetWidth(1);
    Bitmap.SetHeight(1);
    // The low byte 0x10 is red, 0x20 green and 0x30 blue. QRgb has blue lowest, so copying the
    // value unchanged would swap red and blue.
    Bitmap.SetPixel(0, 0, 0x00302010);
    EXPECT_EQ(Bitmap.Image().pixel(0, 0), qRgb(0x10, 0x20, 0x30));
}

namespace {

// A 2 x 2 picture of four colours, in an indexed bitmap as the window draws them.
QImage FourColours() {
    QImage Picture(2, 2, QImage::Format_Indexed8);
    Picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)});
    Picture.setPixel(0, 0, 0);
    Picture.setPixel(1, 0, 1);
    Picture.setPixel(0, 1, 2);
    Picture.setPixel(1, 1, 3);
    return Picture;
}

// Pixels the widget leaves alone keep the marker colour (1, 1, 1), which is none of the four
// picture colours. The empty render flags matter: with the default ones Qt would draw the window
// background over the marker. Passing the region's top left as the target offset keeps widget and
// image coordinates equal.
QImage Rendered(QWidget& Widget, const QRegion& Region) {
    QImage Shot(Widget.size(), QImage::Format_RGB32);
    Shot.fill(qRgb(1, 1, 1));
    Widget.render(&Shot, Region.boundingRect().topLeft(), Region, QWidget::RenderFlags());
    return Shot;
}

} // namespace

TEST(SubMipImageTest, StretchesToItsSizeWithoutSmoothing) {
    // Whole zooms alike and not alike across, and sizes that are no whole zoom at all.
    const QSize Sizes[] = {{2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {14, 6}, {16, 16}, {5, 5}, {7, 3}};
    for (const QSize Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.width()) + " x " + std::to_string(Size.height()));
        TSubMipImage Image;
        Image.SetPicture(FourColours());
        Image.resize(Size);
        const QImage Shot = Rendered(Image, QRegion(Image.rect()));
        // Qt's own nearest-pixel scaling is the reference, so at sizes like 5 x 5 the uneven split
        // of two columns over five must agree with it too.
        const QImage Expected = FourColours().scaled(Size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X)
                ASSERT_EQ(Shot.pixel(X, Y), Expected.pixel(X, Y)) << X << "," << Y;
    }
}

TEST(SubMipImageTest, PaintsAnExposedPartExactlyAndNothingElse) {
    TSubMipImage Image;
    Image.SetPicture(FourColours());
    Image.resize(16, 16); // zoom 8
    // The region covers X 5 to 10 and Y 7 to 10. It crosses the zoomed pixel edges at 8 both ways,
    // so parts of all four colours are exposed.
    const QImage Shot = Rendered(Image, QRegion(5, 7, 6, 4));
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            const bool Exposed = X >= 5 && X < 11 && Y >= 7 && Y < 11;
            // At zoom 8, (7, 9) maps to picture pixel (0, 1), which is blue; outside the region
            // the marker must survive.
            const QRgb Expected = Exposed ? FourColours().pixel(X / 8, Y / 8) : qRgb(1, 1, 1);
            ASSERT_EQ(Shot.pixel(X, Y), Expected) << X << "," << Y;
        }
}

TEST(SubMipImageTest, WithoutStretchShowsThePictureAtItsOwnSize) {
    TSubMipImage Image;
    Image.Stretch = false;
    Image.SetPicture(FourColours());
    Image.resize(4, 4);
    const QImage Shot = Rendered(Image, QRegion(Image.rect()));
    // Stretched to 4 x 4, (1, 1) would still be red. At its own size the picture ends there with
    // its yellow pixel, and (3, 3) lies beyond it, unpainted.
    EXPECT_EQ(Shot.pixel(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(Shot.pixel(3, 3), qRgb(1, 1, 1));
}

namespace {

class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    // Returning false passes the event on, so the watched widget still paints as usual while it is
    // being counted.
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

TEST(ProgressBarTest, AppearsAndPaintsInsideALongLoopButNotInAShortOne) {
    QWidget Window;
    auto* Bar = new TProgressBar(&Window);
    Bar->setGeometry(0, 0, 100, 12);
    Bar->hide();
    Window.show();
    // The window's first showing is dealt with before the counter is installed, so only paints
    // caused by the bar's own progress are counted.
    QApplication::processEvents();
    PaintCounter Counter;
    Bar->installEventFilter(&Counter);
    Bar->Start(200);
    for (int Row = 0; Row < 100; ++Row)
        Bar->SetPosition(Row);
    EXPECT_TRUE(Bar->isHidden()) << "a short loop is never shown";
    EXPECT_EQ(Counter.Paints, 0);
    // The pause stands for slow work: the bar decides by elapsed time, not by the number of steps,
    // whether it is worth showing.
    QThread::msleep(40);
    // The loop ends at the first paint, hence the exact count of 1 below. No events are processed
    // here, so the paint has to happen inside SetPosition itself.
    for (int Row = 100; Row <= 200 && Counter.Paints == 0; ++Row)
        Bar->SetPosition(Row);
    EXPECT_FALSE(Bar->isHidden()) << "a loop that ran for a while shows where it is";
    EXPECT_EQ(Counter.Paints, 1);
    Bar->Finish();
    EXPECT_TRUE(Bar->isHidden());
    EXPECT_FALSE(Bar->Running());
}

TEST(TrackBarTest, ReportsUserChangesButNotThePrograms) {
    TTrackBar Bar;
    Bar.setRange(0, 10);
    QSignalSpy Changes(&Bar, &TTrackBar::Change);
    Bar.SetPosition(4);
    Bar.SetMax(3);
    EXPECT_EQ(Changes.count(), 0);
    EXPECT_EQ(Bar.value(), 3) << "a shrinking range clamps the position";
    Bar.SetPosition(-1);
    EXPECT_EQ(Bar.value(), 0);
    Bar.SetPosition(99);
    EXPECT_EQ(Bar.value(), 3);
    // triggerAction takes the path of a key press or a click on the bar, unlike SetPosition, so
    // this step from 3 to 2 is reported.
    Bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_EQ(Bar.value(), 2);
    // The move to the minimum is the second report. The step after it finds the slider already at
    // 0 and cannot move it, yet makes the third.
    Bar.triggerAction(QAbstractSlider::SliderToMinimum);
    Bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Changes.count(), 3) << "an action that cannot move the slider is reported too";
}

class ListBoxTest : public testing::Test {
protected:
    // The list is shown and its events processed first, so that the item rectangles used by the
    // tests come from a finished layout.
    ListBoxTest() {
        List.resize(100, 120);
        List.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        List.show();
        QApplication::processEvents();
    }
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    void ClickItem(int Row) {
        QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, List.visualItemRect(List.item(Row)).center());
    }

    TListBox List;
};

TEST_F(ListBoxTest, ClickIsRaisedOncePerMouseClickAlsoOnTheSelectedItem) {
    QSignalSpy Clicks(&List, &TListBox::Click);
    ClickItem(1);
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_EQ(List.ItemIndex(), 1);
    // Row 1 is already selected, so the selection does not change here; Click therefore cannot
    // depend on a selection change.
    ClickItem(1);
    EXPECT_EQ(Clicks.count(), 2);
}

TEST_F(ListBoxTest, KeyboardMovesRaiseClickAndProgramSelectionsDoNot) {
    QSignalSpy Clicks(&List, &TListBox::Click);
    List.SetItemIndex(0);
    EXPECT_EQ(Clicks.count(), 0);
    List.setFocus();
    QTest::keyClick(&List, Qt::Key_Down);
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_EQ(List.ItemIndex(), 1);
    // An index of -1 clears the selection and reads back as -1.
    List.SetItemIndex(-1);
    EXPECT_EQ(List.ItemIndex(), -1);
}

TEST_F(ListBoxTest, EveryLineIsSixteenPixelsHigh) {
    for (int Row = 0; Row < List.count(); ++Row)
        EXPECT_EQ(List.visualItemRect(List.item(Row)).height(), 16);
}

TEST(UpDownTest, StepsWithinItsLimitsWithoutWrappingAndShowsThePosition) {
    TUpDown Arrows;
    QLineEdit Edit;
    Arrows.SetMin(1);
    Arrows.SetMax(8);
    Arrows.SetPosition(7);
    Arrows.SetAssociate(&Edit);
    QSignalSpy Clicks(&Arrows, &TUpDown::Click);
    // From 7 the first step reaches the limit 8 and the second stays there. Both raise Click, and
    // the associated edit shows the position.
    Arrows.Step(TUpDown::TButton::Up);
    Arrows.Step(TUpDown::TButton::Up);
    EXPECT_EQ(Arrows.Position(), 8);
    EXPECT_EQ(Edit.text().toStdString(), "8");
    EXPECT_EQ(Clicks.count(), 2) << "a click at the limit is still a click";
    // Seven steps lead from 8 down to 1; the remaining two must neither go below the minimum nor
    // wrap round to 8.
    for (int I = 0; I < 9; ++I)
        Arrows.Step(TUpDown::TButton::Down);
    EXPECT_EQ(Arrows.Position(), 1);
}

TEST(ScrollBoxTest, RangeReachesTheVisibleControlsOnly) {
    TScrollBox Box;
    Box.resize(100, 100);
    auto* Near = new QWidget(Box.Content());
    auto* Far = new QWidget(Box.Content());
    auto* Parked = new QWidget(Box.Content());
    Near->setGeometry(8, 8, 50, 50);
    Far->setGeometry(8, 300, 400, 20);
    Parked->setGeometry(-500, -500, 450, 450);
    Box.show();
    QApplication::processEvents();
    // Far sets both sides: 8 + 400 = 408 across and 300 + 20 = 320 down. Parked ends at -50 and
    // adds nothing.
    EXPECT_EQ(Box.Content()->size(), QSize(408, 320));
    // With Far hidden only Near counts, and it ends at 58, so the content shrinks back to the
    // viewport. The size is read at once, with no events processed in between.
    Far->hide();
    EXPECT_EQ(Box.Content()->size(), Box.viewport()->size());
    Near->setGeometry(8, 8, 700, 50);
    EXPECT_EQ(Box.Content()->width(), 708);
}

TEST(ErrorBoxTest, ShowsTheMessageWithOneFullStop) {
    TScriptedModalSeam User;
    // The first text arrives without a full stop and gains one; the second already ends in one,
    // which must not be doubled.
    User.ExpectErrorBox(QStringLiteral("Range check error."));
    User.ExpectErrorBox(QStringLiteral("Not a valid MIP file."));
    TApplication::ShowErrorBox(QStringLiteral("Range check error"));
    TApplication::ShowErrorBox(QStringLiteral("Not a valid MIP file."));
}

TEST(ErrorBoxTest, GuardCatchesEveryKindOfErrorAndReportsIt) {
    TScriptedModalSeam User;
    // The boxes are listed in the order of the throws below. Running out of memory has a text of
    // its own, while the runtime_error's what() is shown with a full stop added.
    User.ExpectErrorBox(QStringLiteral("List index out of bounds."));
    User.ExpectErrorBox(QStringLiteral("Out of memory."));
    User.ExpectErrorBox(QStringLiteral("something broke."));
    EXPECT_NO_THROW(TApplication::RunGuarded([] { throw EListError(); }));
    EXPECT_NO_THROW(TApplication::RunGuarded([] { throw std::bad_alloc(); }));
    EXPECT_NO_THROW(TApplication::RunGuarded([] { throw std::runtime_error("something broke"); }));
    // An action that throws nothing must raise no box, and no fourth one is announced.
    TApplication::RunGuarded([] {});
}

TEST(MessageDialogsTest, EachKindBringsItsCaptionAndIcon) {
    struct Case {
        TMsgDlgType Type;
        const char* Caption;
        TMessageIcon Icon;
    };
    const Case Cases[] = {{TMsgDlgType::Warning, "Warning", TMessageIcon::Warning},
                          {TMsgDlgType::Error, "Error", TMessageIcon::Stop},
                          {TMsgDlgType::Information, "Information", TMessageIcon::Information},
                          {TMsgDlgType::Confirmation, "Confirm", TMessageIcon::Question}};
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Caption);
        // A new seam for each row keeps the expectation of one row from being met by the dialog of
        // another.
        TScriptedModalSeam User;
        const QList<TModalResult> Buttons{TModalResult::Yes, TModalResult::No};
        User.ExpectMessage({QStringLiteral("text"), QString::fromLatin1(Row.Caption), Row.Icon, Buttons},
                           TModalResult::No);
        EXPECT_EQ(MessageDlg(QStringLiteral("text"), Row.Type, Buttons), TModalResult::No);
    }
}

TEST(MessageDialogsTest, ShowMessageCarriesTheApplicationTitle) {
    TScriptedModalSeam User;
    User.ExpectNotice(QStringLiteral("MipTex entry not found in file"));
    ShowMessage(QStringLiteral("MipTex entry not found in file"));
}

TEST(FileDialogTest, RemembersTheChoiceAndKeepsItWhenCancelled) {
    TScriptedModalSeam User;
    TFileDialog Dialog(TFileDialogKind::Save, QStringLiteral("A|*.A|B|*.B"), QString(), {});
    // Both runs are expected with this one request. The name and filter proposed the second time
    // differ from it, so they are checked in the recorded requests at the end.
    const TFileRequest Expected{TFileDialogKind::Save, QStringLiteral("A|*.A|B|*.B"), 1, {}, {}, {}};
    User.ExpectFileDialog(Expected, TFileAnswer{QStringLiteral("/tmp/x.B"), 2});
    // No answer stands for a cancelled dialog: Execute returns false, and FileName and FilterIndex
    // keep what the first run chose.
    User.ExpectFileDialog(Expected, std::nullopt);
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName.toStdString(), "/tmp/x.B");
    EXPECT_EQ(Dialog.FilterIndex, 2);
    ASSERT_EQ(User.FileRequestsAsked().size(), 2u);
    EXPECT_EQ(User.FileRequestsAsked()[1].FileName.toStdString(), "/tmp/x.B") << "the last name is proposed again";
    EXPECT_EQ(User.FileRequestsAsked()[1].FilterIndex, 2);
}
