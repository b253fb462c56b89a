/*
 * Checks the window as it stands before a map is opened: bounds, captions, enabled and checked
 * states, the pop-up menu and the tab order. Two tables, Places and Captions, hold the expected
 * values, and the tests walk them and look each control up by its object name. Renaming a control,
 * or moving it to another container, therefore fails here until the tables follow. The fixture's
 * constructor shows the window and lets it handle its events first, so that sizes and positions
 * are settled when a test reads them.
 */
#include "platform/Label.h"
#include "platform/ProgressBar.h"
#include "platform/UpDown.h"
#include "tests/ui/WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Bounds are left, top, width and height, counted from the container and not from the window:
// btLoad at 16, 40 lies inside Panel2.
struct ControlPlace {
    const char* Name;
    const char* Container;
    QRect Bounds;
};

// Every control of the window by its name, where it sits and how large it is.
const ControlPlace Places[] = {
    {"Panel2", "TfVornic", {0, 0, 608, 105}},
    {"Label4", "Panel2", {8, 8, 49, 16}},
    {"Bevel1", "Panel2", {8, 32, 169, 41}},
    {"btLoad", "Panel2", {16, 40, 75, 25}},
    {"btSave", "Panel2", {96, 40, 75, 25}},
    {"Label1", "Panel2", {8, 80, 16, 16}},
    {"Label6", "Panel2", {60, 80, 10, 16}},
    {"Label5", "Panel2", {192, 8, 55, 16}},
    {"Bevel2", "Panel2", {192, 32, 169, 41}},
    {"btShow", "Panel2", {200, 40, 75, 25}},
    {"btRefresh", "Panel2", {280, 40, 75, 25}},
    {"ProgressBar1", "Panel2", {192, 80, 169, 12}},
    {"Panel1", "Panel2", {368, 8, 233, 81}},
    {"Label2", "Panel1", {8, 8, 67, 16}},
    {"Edit1", "Panel1", {88, 8, 17, 24}},
    {"ZoomLevel", "Panel1", {105, 8, 11, 24}},
    {"AutoShow", "Panel1", {16, 48, 81, 17}},
    {"Label3", "Panel1", {144, 9, 80, 16}},
    {"ShowSubMip1", "Panel1", {144, 32, 33, 17}},
    {"ShowSubMip2", "Panel1", {184, 32, 33, 17}},
    {"ShowSubMip3", "Panel1", {144, 56, 33, 17}},
    {"ShowSubMip4", "Panel1", {184, 56, 33, 17}},
    {"Panel3", "TfVornic", {0, 105, 177, 226}},
    {"MipNames", "Panel3", {8, 8, 97, 212}},
    {"lDragLow", "Panel3", {112, 16, 7, 16}},
    {"lDragvalue", "Panel3", {112, 112, 7, 16}},
    {"lDragHigh", "Panel3", {112, 208, 11, 16}},
    {"TrackBar1", "Panel3", {128, 8, 45, 217}},
    {"ScrollBox1", "TfVornic", {177, 105, 431, 226}},
    {"PaletteImage", "ScrollBox1", {8, 8, 73, 25}},
    {"SubMip1", "ScrollBox1", {12, 8, 105, 105}},
    {"SubMip2", "ScrollBox1", {16, 120, 49, 49}},
    {"SubMip3", "ScrollBox1", {72, 120, 25, 25}},
    {"SubMip4", "ScrollBox1", {104, 120, 17, 17}},
};

// The widget a control's position counts from: a scroll box's controls sit on its content.
const QWidget* ContainerOf(const QWidget* Control) {
    // Control must have a parent, as that parent is asked for its own parent in turn.
    const QWidget* Parent = Control->parentWidget();
    const QWidget* Viewport = Parent->parentWidget();
    // The first test covers a parent that is itself a top-level window, as for Panel2. For a
    // control two levels down the grandparent's parent can be null too, which qobject_cast turns
    // into null, and the plain parent is returned.
    if (Viewport != nullptr && qobject_cast<const QScrollArea*>(Viewport->parentWidget()) != nullptr)
        return Viewport->parentWidget(); // content, viewport, scroll box
    return Parent;
}

// Text is compared exactly, so a trailing blank as in "W " counts.
struct CaptionOf {
    const char* Name;
    const char* Text;
};

// Edit1 shows 2 because that is the starting position of ZoomLevel; the two have to change
// together.
const CaptionOf Captions[] = {
    {"Label4", "Bsp File"},   {"btLoad", "Load"},        {"btSave", "Save"},       {"Label1", "W "},
    {"MipEntryX", ""},        {"Label6", "H"},           {"MipEntryY", ""},        {"Label5", "Mip Entry"},
    {"btShow", "Show"},       {"btRefresh", "Refresh"},  {"Label2", "Zoom level"}, {"Edit1", "2"},
    {"AutoShow", "AutoShow"}, {"Label3", "Show subMip"}, {"ShowSubMip1", "1"},     {"ShowSubMip2", "2"},
    {"ShowSubMip3", "3"},     {"ShowSubMip4", "4"},      {"lDragLow", "0"},        {"lDragvalue", "0"},
    {"lDragHigh", "M"},
};

QString TextOf(const QWidget* Control) {
    if (const auto* Label = qobject_cast<const QLabel*>(Control))
        return Label->text();
    // Push buttons and check boxes both derive from QAbstractButton, so this one cast serves them
    // both.
    if (const auto* Button = qobject_cast<const QAbstractButton*>(Control))
        return Button->text();
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Control))
        return Edit->text();
    // Matches no entry of the table, so a control of another class, or a null one, fails the
    // comparison and does not pass for an empty caption.
    return QStringLiteral("<no text>");
}

} // namespace

class FormLayoutTest : public WindowTest {
protected:
    FormLayoutTest() {
        Window->show();
        QApplication::processEvents();
    }
};

TEST_F(FormLayoutTest, EveryControlSitsInItsContainerAtItsBounds) {
    for (const ControlPlace& Place : Places) {
        SCOPED_TRACE(Place.Name);
        const QWidget* Control = Find<QWidget>(Place.Name);
        // Stops the whole test at a missing control, since the next lines would follow a null
        // pointer.
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(ContainerOf(Control)->objectName().toStdString(), Place.Container);
        EXPECT_EQ(Control->geometry(), Place.Bounds);
    }
}

TEST_F(FormLayoutTest, WindowHasItsCaptionAndClientSize) {
    EXPECT_EQ(Window->windowTitle().toStdString(), "Vornic - version 1.01");
    // The size agrees with the table: Panel2's height of 105 and Panel3's 226 make 331, and
    // Panel3's width of 177 and ScrollBox1's 431 make 608.
    EXPECT_EQ(Window->size(), QSize(608, 331));
}

TEST_F(FormLayoutTest, ControlsStartWithTheirCaptions) {
    for (const CaptionOf& Expected : Captions) {
        SCOPED_TRACE(Expected.Name);
        EXPECT_EQ(TextOf(Find<QWidget>(Expected.Name)).toStdString(), Expected.Text);
    }
}

// The platform's font is wider than the one the bounds were drawn for; no caption may be cut.
TEST_F(FormLayoutTest, NoCaptionIsCutByItsBounds) {
    for (const CaptionOf& Expected : Captions) {
        const auto* Control = Find<QWidget>(Expected.Name);
        // An empty caption cannot be cut, and a line edit's size hint says nothing about the text
        // in it.
        if (qobject_cast<const QLineEdit*>(Control) != nullptr || *Expected.Text == '\0')
            continue;
        SCOPED_TRACE(Expected.Name);
        // A push button's hint holds the style's minimum width, wider than its caption needs.
        const int Needed = qobject_cast<const QPushButton*>(Control) != nullptr
                               ? Control->fontMetrics().horizontalAdvance(TextOf(Control)) + 8
                               : Control->sizeHint().width();
        EXPECT_LE(Needed, Control->width()) << "caption \"" << Expected.Text << "\"";
        // One line of text must fit the height as well; for the 16-pixel labels the font may be no
        // taller than that.
        EXPECT_LE(Control->fontMetrics().height(), Control->height());
    }
}

TEST_F(FormLayoutTest, OnlyLoadIsEnabledAndOnlyTheFirstSubMipIsChecked) {
    EXPECT_TRUE(Find<QPushButton>("btLoad")->isEnabled());
    for (const char* Name : {"btSave", "btShow", "btRefresh"})
        EXPECT_FALSE(Find<QPushButton>(Name)->isEnabled()) << Name;
    EXPECT_TRUE(Find<QCheckBox>("AutoShow")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("ShowSubMip1")->isChecked());
    for (const char* Name : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
        EXPECT_FALSE(Find<QCheckBox>(Name)->isChecked()) << Name;
    // The window's own count has to agree with the single box checked above.
    EXPECT_EQ(TfVornicProbe::ShownSubMips(*Window), 1);
}

TEST_F(FormLayoutTest, ImagesAndProgressBarStartHiddenWithTheirHint) {
    // isHidden asks whether the control itself is hidden. Testing for not visible would also pass
    // for a control whose parent is hidden.
    EXPECT_TRUE(Find<TProgressBar>("ProgressBar1")->isHidden());
    EXPECT_EQ(Find<TProgressBar>("ProgressBar1")->Max(), 100);
    EXPECT_TRUE(Find<TSubMipImage>("PaletteImage")->isHidden());
    for (int Number = 1; Number <= 4; ++Number) {
        SCOPED_TRACE(Number);
        EXPECT_TRUE(SubMip(Number)->isHidden());
        EXPECT_EQ(SubMip(Number)->Tag, -1);
        EXPECT_TRUE(SubMip(Number)->Stretch);
        EXPECT_EQ(SubMip(Number)->toolTip().toStdString(), "Use right button for options");
        // All four images share one menu, so a command cannot tell from the menu alone which image
        // it is meant for.
        EXPECT_EQ(SubMip(Number)->PopupMenu, TfVornicProbe::PopupMenu(*Window));
    }
}

TEST_F(FormLayoutTest, SliderIsVerticalFromZeroAtTheTopToTen) {
    const TTrackBar* Bar = Slider();
    EXPECT_EQ(Bar->orientation(), Qt::Vertical);
    // Qt puts the minimum of a vertical slider at the bottom unless the appearance is inverted.
    // The controls are inverted with it, or the keys would move the handle the wrong way.
    EXPECT_TRUE(Bar->invertedAppearance()) << "minimum at the top";
    EXPECT_TRUE(Bar->invertedControls()) << "arrow keys follow the handle";
    EXPECT_EQ(Bar->minimum(), 0);
    EXPECT_EQ(Bar->maximum(), 10);
    EXPECT_EQ(Bar->value(), 0);
    EXPECT_EQ(Bar->tickInterval(), 1);
    EXPECT_EQ(Bar->tickPosition(), QSlider::TicksRight);
    EXPECT_EQ(Bar->singleStep(), 1);
    EXPECT_EQ(Bar->pageStep(), 2);
    EXPECT_EQ(Bar->Tag, -1);
}

TEST_F(FormLayoutTest, ZoomStepsFromOneToEightStartingAtTwoInAReadOnlyField) {
    const auto* Zoom = Find<TUpDown>("ZoomLevel");
    EXPECT_EQ(Zoom->Min(), 1);
    EXPECT_EQ(Zoom->Max(), 8);
    EXPECT_EQ(Zoom->Position(), 2);
    const auto* Edit = Find<QLineEdit>("Edit1");
    EXPECT_TRUE(Edit->isReadOnly());
    // The field is kept out of the tab order, which is why the tab test below does not list it.
    EXPECT_FALSE(Edit->focusPolicy() & Qt::TabFocus);
}

TEST_F(FormLayoutTest, PopupMenuHoldsItsItemsInOrder) {
    struct Item {
        const char* Name;
        const char* Text;
        bool Enabled;
    };
    // Separators are listed like any other item, with an empty text and enabled, so that each
    // index here is also the index in the menu.
    const Item Expected[] = {{"SaveBMP1", "Save", false},
                             {"Load1", "Load", true},
                             {"N1", "", true},
                             {"Copy1", "Copy", false},
                             {"Paste1", "Paste", true},
                             {"Sample1", "Sample", true},
                             {"About1", "About", true},
                             {"N2", "", true},
                             {"HighlightFullBrights1", "Highlight full-brights", true},
                             {"FullBrightImports1", "Full-bright colours in imports", true},
                             {"RemakeSubMips1", "Remake smaller sub-mips after import", true},
                             {"Preview1", "Preview", true},
                             {"Sheet1", "Texture sheet", false},
                             {"N3", "", true},
                             {"Rename1", "Rename\u2026", false},
                             {"N4", "", true},
                             {"NewPaletteImports1", "New palette from picture", false},
                             {"Palette1", "Palette\u2026", true},
                             {"GamePalette1", "Game palette", false}};
    const QList<QAction*> Actions = TfVornicProbe::PopupMenu(*Window)->actions();
    // Must stop the test on a mismatch: the loop and the fixed indices after it would otherwise
    // read past the end of the actions.
    ASSERT_EQ(Actions.size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I) {
        SCOPED_TRACE(Expected[I].Name);
        const QAction* Action = Actions[static_cast<qsizetype>(I)];
        EXPECT_EQ(Action->objectName().toStdString(), Expected[I].Name);
        EXPECT_EQ(Action->text().toStdString(), Expected[I].Text);
        EXPECT_EQ(Action->isEnabled(), Expected[I].Enabled);
        EXPECT_TRUE(Action->shortcut().isEmpty());
    }
    // These positions are those of N1 to N4 in the table, and 8, 9, 10 and 16 below are the items
    // tested for their check mark. An item added in the middle shifts every index after it.
    EXPECT_TRUE(Actions[2]->isSeparator());
    EXPECT_TRUE(Actions[7]->isSeparator());
    EXPECT_TRUE(Actions[13]->isSeparator());
    EXPECT_TRUE(Actions[15]->isSeparator());
    EXPECT_FALSE(Actions[8]->isChecked());
    EXPECT_TRUE(Actions[9]->isChecked()) << "full-bright colours come in, as they always did";
    EXPECT_FALSE(Actions[10]->isChecked());
    EXPECT_FALSE(Actions[16]->isChecked()) << "a texture keeps its own palette unless asked";
}

TEST_F(FormLayoutTest, TabMovesThroughTheControlsInTheirOrder) {
    const char* Order[] = {"btLoad",      "btSave",      "btShow",      "btRefresh", "AutoShow", "ShowSubMip1",
                           "ShowSubMip2", "ShowSubMip3", "ShowSubMip4", "MipNames",  "TrackBar1"};
    // Compares neighbours, so eleven names give ten steps; the step from TrackBar1 back to the
    // start is not checked.
    for (size_t I = 0; I + 1 < std::size(Order); ++I) {
        SCOPED_TRACE(Order[I]);
        const QWidget* Next = Find<QWidget>(Order[I])->nextInFocusChain();
        // The focus chain also runs through labels, panels and other widgets that Tab does not
        // stop at, so these are passed over. Only the focus policy is looked at, so btSave, btShow
        // and btRefresh keep their places in the order although they start disabled.
        while (Next != nullptr && !(Next->focusPolicy() & Qt::TabFocus))
            Next = Next->nextInFocusChain();
        ASSERT_NE(Next, nullptr);
        EXPECT_EQ(Next->objectName().toStdString(), Order[I + 1]);
    }
}
