/*
 * Drives the main window through opening, saving and closing maps and checks what its controls
 * show afterwards. A test first queues the answers that dialogs and message boxes will get, then
 * clicks, because the window asks its questions during the click. Two shared checks describe the
 * end states, a freshly opened map at its first texture or no map, and the probe reads and sets
 * the window's loaded and modified flags. Failed opens come from a table that pairs a builder of a
 * damaged image with the message to expect. The closing tests reuse the fixture with a visible
 * window that already has unsaved changes.
 */
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "tests/ui/VornicProbe.h"
#include "tests/ui/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace {

// These follow the map: ExpectMapOpen wants all three enabled and ExpectNoMap all three disabled.
// btLoad is not listed, as its state is not checked here.
const char* const MapButtons[] = {"btSave", "btShow", "btRefresh"};

class OpeningTest : public WindowTest {
protected:
    // Holds right after an open, before the selection moves or anything changes. Positions count
    // from zero, so 40 textures give a slider maximum of 39 and the caption "39". The expectations
    // do not stop the test, so one run reports all differences together.
    void ExpectMapOpen(int TextureCount) {
        EXPECT_TRUE(TfVornicProbe::BspLoaded(*Window));
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
        for (const char* Name : MapButtons)
            EXPECT_TRUE(Find<QPushButton>(Name)->isEnabled()) << Name;
        EXPECT_EQ(Find<TListBox>("MipNames")->count(), TextureCount);
        EXPECT_EQ(Find<TListBox>("MipNames")->ItemIndex(), 0);
        EXPECT_EQ(Slider()->maximum(), TextureCount - 1);
        EXPECT_EQ(Slider()->value(), 0);
        EXPECT_EQ(Caption("lDragHigh").toStdString(), std::to_string(TextureCount - 1));
        EXPECT_EQ(Caption("lDragvalue").toStdString(), "0");
        EXPECT_FALSE(SubMip(1)->isHidden());
        EXPECT_EQ(SubMip(1)->Tag, 0);
    }

    // The state without a map: nothing of a replaced map is left to show, edit or save.
    void ExpectNoMap() {
        // The flags come first, then what the user could still see or press. A control that kept
        // its state from the replaced map fails here even if the flags are right.
        EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window));
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
        for (const char* Name : MapButtons)
            EXPECT_FALSE(Find<QPushButton>(Name)->isEnabled()) << Name;
        for (int Number = 1; Number <= 4; ++Number)
            EXPECT_TRUE(SubMip(Number)->isHidden()) << Number;
        EXPECT_EQ(Find<TListBox>("MipNames")->count(), 0);
        // The caption goes back to the letter M and not to a number, since a map with no textures
        // has no highest index.
        EXPECT_EQ(Caption("lDragHigh").toStdString(), "M");
        EXPECT_EQ(Caption("MipEntryX").toStdString(), "");
        EXPECT_EQ(Caption("MipEntryY").toStdString(), "");
        EXPECT_FALSE(Find<QAction>("SaveBMP1")->isEnabled());
        EXPECT_FALSE(Find<QAction>("Copy1")->isEnabled());
    }

    // Goes through the button itself, and click() does nothing on a disabled button. Queue the
    // answers to the dialogs before calling it.
    void PressLoad() { Find<QPushButton>("btLoad")->click(); }
    // btSave is enabled while a map is open, so this needs an open first; without one the click
    // would be ignored.
    void PressSave() { Find<QPushButton>("btSave")->click(); }
};

TEST_F(OpeningTest, OpensAMapAndShowsItsFirstTexture) {
    OpenVariedMap();
    ExpectMapOpen(40);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(0)->text().toStdString(), "clip");
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "64");
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "64");
    EXPECT_TRUE(Find<QAction>("SaveBMP1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Copy1")->isEnabled());
}

// The slot left out lists the name read before the lump, which begins with the zero byte of
// the padding there.
TEST_F(OpeningTest, ListsEveryTextureInTheDirectorysOrderWithTheLargestOffsetLast) {
    // The second round opens over the first one's map, so it also shows that the list is emptied:
    // rows left over would make 296 instead of 256.
    for (const size_t Count : {size_t{40}, size_t{256}}) {
        SCOPED_TRACE(Count);
        const TVariedMap Varied = OpenVariedMap(Count);
        ExpectMapOpen(static_cast<int>(Count));
        const TListBox* List = Find<TListBox>("MipNames");
        for (size_t Index = 0; Index < Count; ++Index) {
            const std::string Expected = Index == Varied.UnembeddedSlot ? "" : Varied.Textures[Index].Name;
            EXPECT_EQ(List->item(static_cast<int>(Index))->text().toStdString(), Expected) << Index;
        }
    }
}

// However the selection stood and whatever AutoShow says, one open shows the first texture once and
// brings the commands up to date once.
TEST_F(OpeningTest, OneOpenShowsTheFirstTextureOnceAndBringsTheCommandsUpToDateOnce) {
    // The order of the rows matters. The first must run while this window has not opened a map
    // yet, and the later ones select a texture in the map that the row before left open.
    const struct {
        const char* Case;
        bool AutoShow;
        int Selected; // before the open; -1 for none yet
    } Cases[] = {
        {"the window's first open", true, -1},
        {"another texture selected", true, 3},
        {"the first texture selected", true, 0},
        {"AutoShow off", false, 3},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        Find<QCheckBox>("AutoShow")->setChecked(Case.AutoShow);
        if (Case.Selected >= 0) {
            Slider()->SetPosition(Case.Selected);
            // The handler is called by hand, so it also runs for texture 0, where the open before
            // has already left the slider at 0.
            Window->TrackBar1Change(Slider());
        }
        // The counts keep growing over the life of the window, so only their difference says
        // something about this open. They are read after the selection above, which may add runs
        // of its own.
        const auto Before = TfVornicProbe::Runs(*Window);
        OpenVariedMap();
        const auto After = TfVornicProbe::Runs(*Window);
        EXPECT_EQ(After.ShowMip - Before.ShowMip, 1);
        EXPECT_EQ(After.UpdateCommandStates - Before.UpdateCommandStates, 1);
        ExpectMapOpen(40);
    }
}

// The path is handed over directly, so no file dialog is queued, yet the end state must be the
// same as after btLoad.
TEST_F(OpeningTest, AMapNamedAtStartOpensAsLoadWouldOpenIt) {
    const TVariedMap Varied = BuildVariedMap();
    Window->OpenMapAtStart(QString::fromStdString(Folder.Write("start.bsp", Varied.Map.Image)));
    ExpectMapOpen(40);
    // The title holds the file's name without its folder. "[*]" is Qt's placeholder for the
    // modified mark, and windowTitle() returns it unreplaced.
    EXPECT_EQ(Window->windowTitle().toStdString(), "Vornic - version 1.01 - start.bsp[*]");
}

TEST_F(OpeningTest, AMapNamedAtStartThatCannotBeOpenedLeavesTheEmptyWindow) {
    User.ExpectErrorBox(QStringLiteral("File not found."));
    // PathOf names a file in the test folder that this test has not written, so the open fails on
    // the file itself and not on its content.
    Window->OpenMapAtStart(QString::fromStdString(Folder.PathOf("missing.bsp")));
    ExpectNoMap();
}

// The smallest map that opens: the slider's maximum is 1 - 1 = 0, so it cannot move, and the
// texture must be shown without any movement.
TEST_F(OpeningTest, AMapOfOneTextureGivesASliderFromZeroToZero) {
    OpenBuiltMap(BuildOneTextureMap({"bullets", 16, 32}).Image);
    ExpectMapOpen(1);
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "16");
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "32");
}

TEST_F(OpeningTest, NamesEndAtTheirFirstZeroByteOrFillAllSixteen) {
    // "sixteen_letters_" is exactly 16 characters long and leaves no room for a zero byte, so the
    // reader must stop at the field's length.
    BuiltMap Map = BuildMap({{"sixteen_letters_", 16, 16}, {"short", 16, 16}});
    const size_t Second = Map.TextureHeaderAt(1);
    // "short" takes bytes 0 to 4 and its zero is byte 5, so byte 7 lies beyond the end. A reader
    // that skipped zeros instead of stopping would list the X.
    Map.Image[Second + 7] = 'X'; // leftover bytes after the zero that ends "short"
    OpenBuiltMap(Map.Image);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(0)->text().toStdString(), "sixteen_letters_");
    EXPECT_EQ(Find<TListBox>("MipNames")->item(1)->text().toStdString(), "short");
}

// The selection is texture 0 before and after the second open, so a redraw that depended on a
// changed selection would leave the old map's pictures standing. The keys are indexed from zero:
// key 2 belongs to sub-mip 3, which is ticked before the first open so that both opens draw it.
TEST_F(OpeningTest, OpeningAgainAtTextureZeroDrawsEveryShownSubMipAnew) {
    Find<QCheckBox>("ShowSubMip3")->setChecked(true);
    OpenVariedMap();
    const std::array<qint64, 4> Before = PictureKeys();
    OpenVariedMap();
    const std::array<qint64, 4> After = PictureKeys();
    EXPECT_NE(After[0], Before[0]);
    EXPECT_NE(After[2], Before[2]);
    EXPECT_EQ(After[1], Before[1]) << "sub-mip 2 is not shown, so not drawn";
}

TEST_F(OpeningTest, AFileThatCannotBeOpenedLeavesTheOpenMapUsable) {
    OpenVariedMap();
    ExpectOpenDialog(Folder.PathOf("missing.bsp"));
    User.ExpectErrorBox(QStringLiteral("File not found."));
    Window->btLoadClick(nullptr);
    ExpectMapOpen(40);
    // One step goes from texture 0 to texture 1. Showing its width needs the old map's data, so
    // this proves more than the unchanged captions do.
    Slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "256") << "sky4 is selected and described";
}

// One row of the table of failed opens. File is a builder, called when its row runs, and Expected
// gets the bytes it built, so that a message can quote the size of the file.
struct FailedOpen {
    const char* Name;
    Bytes (*File)();
    bool Notice;                           // a plain message box rather than the error box
    std::string (*Expected)(const Bytes&); // the message shown
};

// Zeroes just the offset and leaves the lump's bytes in place: an offset of 0 is enough for the
// lump to count as missing.
Bytes WithoutTextureLump() {
    BuiltMap Map = BuildMap({{"a", 16, 16}});
    PutInt32(Map.Image, LumpOffsetField(MipTexsLump), 0);
    return Map.Image;
}

// The lump starts with its number of textures. With 0 there the lump is found but has no first
// texture to select, which ends in the range error and not in an empty list.
Bytes WithNoTextures() {
    BuiltMap Map = BuildMap({{"a", 16, 16}});
    PutInt32(Map.Image, static_cast<size_t>(Map.MipLumpOffset), 0);
    return Map.Image;
}

// The version is the first number in the file. The rest stays a valid map, so nothing else can
// cause the refusal.
Bytes OfVersion29() {
    BuiltMap Map = BuildMap({{"a", 16, 16}});
    PutInt32(Map.Image, 0, 29);
    return Map.Image;
}

// 40 zero bytes also read as version 0, yet the message expected is about the length, which
// therefore has to be checked before the version.
Bytes ShorterThanItsHeader() { return Bytes(40, 0); }

// For a file of 1000 bytes the offset becomes 1100. The expected message in the table adds the
// same 100, so the two must change together.
Bytes WithTheTextureLumpOutsideTheFile() {
    BuiltMap Map = BuildMap({{"a", 16, 16}});
    PutInt32(Map.Image, LumpOffsetField(MipTexsLump), Map.Size() + 100);
    return Map.Image;
}

// The rows do not depend on their order, since the test opens a good map before each of them. The
// missing texture lump is the one case told in a plain notice.
const FailedOpen FailedOpens[] = {
    {"version 29", OfVersion29, false, [](const Bytes&) { return std::string("Wrong BSP file version."); }},
    {"no texture lump", WithoutTextureLump, true,
     [](const Bytes&) { return std::string("MipTex entry not found in file"); }},
    {"no textures", WithNoTextures, false, [](const Bytes&) { return std::string("Range check error."); }},
    {"shorter than its header", ShorterThanItsHeader, false,
     [](const Bytes&) {
         return std::string("The file is too short for a BSP map (40 bytes, its header alone needs 116).");
     }},
    {"texture lump outside", WithTheTextureLumpOutsideTheFile, false,
     [](const Bytes& File) {
         return "The lump \"MipTexs\" lies outside the map file (at offset " + std::to_string(File.size() + 100) +
                ", map is " + std::to_string(File.size()) + " bytes).";
     }},
};

} // namespace

TEST_F(OpeningTest, AFailedOpenAfterTheOldImageIsGoneLeavesNoMap) {
    for (const FailedOpen& Case : FailedOpens) {
        SCOPED_TRACE(Case.Name);
        // A good map is opened first in each round; otherwise ExpectNoMap would also pass if the
        // failed open had simply left an empty window alone.
        OpenVariedMap();
        const Bytes File = Case.File();
        const QString Text = QString::fromStdString(Case.Expected(File));
        const std::string Path = Folder.Write("failed.bsp", File);
        ExpectOpenDialog(Path);
        if (Case.Notice)
            User.ExpectNotice(Text);
        else
            User.ExpectErrorBox(Text);
        PressLoad();
        ExpectNoMap();
        Slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_TRUE(SubMip(1)->isHidden()) << "moving the slider shows nothing";
        // ExpectNoMap has found this button disabled, so the click has no effect and the sub-mip
        // must stay hidden.
        Find<QPushButton>("btShow")->click();
        EXPECT_TRUE(SubMip(1)->isHidden());
    }
}

TEST_F(OpeningTest, WithUnsavedChangesCancelChangesNothing) {
    OpenVariedMap();
    TfVornicProbe::SetModified(*Window, true);
    // No file dialog is queued, because Cancel has to end the open before a file is asked for.
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Cancel);
    PressLoad();
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    EXPECT_TRUE(TfVornicProbe::BspLoaded(*Window));
}

// Yes means save and stop there: neither round queues an open dialog. The first save is cancelled,
// so the changes stay flagged and the second Load has to ask again.
TEST_F(OpeningTest, WithUnsavedChangesYesSavesAndOpensNothingThenLoadAsksNoMore) {
    const TVariedMap Varied = OpenVariedMap();
    TfVornicProbe::SetModified(*Window, true);
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Yes);
    ExpectSaveDialogCancelled();
    PressLoad();
    EXPECT_TRUE(TfVornicProbe::Modified(*Window)) << "the save was cancelled";
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Yes);
    ExpectSaveDialog(Folder.PathOf("saved.bsp"));
    PressLoad();
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    // SetModified sets the flag without touching the map, so the saved file must equal the image
    // that was opened.
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), Varied.Map.Image);
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 40) << "no map was opened";
    OpenBuiltMap(BuildOneTextureMap({"bullets", 16, 32}).Image); // asks nothing now
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 1);
}

TEST_F(OpeningTest, WithUnsavedChangesNoThenCancelKeepsTheChangesAndAsksAgain) {
    OpenVariedMap();
    TfVornicProbe::SetModified(*Window, true);
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    // No value stands for a dialog closed without a choice. Answering No does not yet drop the
    // changes; the flag falls when another map has been opened, as the second round shows.
    User.ExpectFileDialog(OpenMapRequest(), std::nullopt);
    PressLoad();
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    ExpectOpenDialog(Folder.Write("one.bsp", BuildOneTextureMap({"bullets", 16, 32}).Image));
    PressLoad();
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 1);
}

TEST_F(OpeningTest, SavingRightAfterOpeningWritesTheSameBytes) {
    const TVariedMap Varied = OpenVariedMap();
    ExpectSaveDialog(Folder.PathOf("copy.bsp"));
    PressSave();
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("copy.bsp")), Varied.Map.Image);
}

TEST_F(OpeningTest, SaveDialogProposesTheNameLastChosenInItNotTheMapsName) {
    OpenVariedMap();
    ExpectSaveDialog(Folder.PathOf("first.bsp"));
    PressSave();
    ExpectSaveDialogCancelled();
    PressSave();
    // The three requests are the open made by OpenVariedMap and the two saves. This asserts, since
    // the lines below index into the list.
    ASSERT_EQ(User.FileRequestsAsked().size(), 3u);
    EXPECT_EQ(User.FileRequestsAsked()[1].FileName.toStdString(), "");
    EXPECT_EQ(User.FileRequestsAsked()[2].FileName.toStdString(), Folder.PathOf("first.bsp"));
}

TEST_F(OpeningTest, AFailedSaveIsReportedAndKeepsTheChangesFlag) {
    OpenVariedMap();
    TfVornicProbe::SetModified(*Window, true);
    // The folder does not exist, so the file cannot be created, and the window reports that with
    // the same text as a failed open.
    ExpectSaveDialog(Folder.PathOf("no-such-folder/map.bsp"));
    User.ExpectErrorBox(QStringLiteral("File not found."));
    PressSave();
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
}

TEST_F(OpeningTest, ASuccessfulSaveClearsTheChangesFlag) {
    OpenVariedMap();
    TfVornicProbe::SetModified(*Window, true);
    ExpectSaveDialog(Folder.PathOf("map.bsp"));
    PressSave();
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

// Derives from OpeningTest for its helpers; the tests of that fixture are not run again for this
// one. The set-up is in the constructor, so the base must already have created the window.
class ClosingTest : public OpeningTest {
protected:
    TVariedMap Varied;
    ClosingTest() {
        // Without this the window would be invisible from the start, and isVisible() could not
        // tell a refused close from an accepted one.
        Window->show();
        Varied = OpenVariedMap();
        TfVornicProbe::SetModified(*Window, true);
    }
};

TEST_F(ClosingTest, WithUnsavedChangesCancelKeepsTheWindowOpen) {
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Cancel);
    // close() returns false when the window ignores the close event, which is how a refusal
    // reaches the caller.
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
}

TEST_F(ClosingTest, WithUnsavedChangesNoClosesWithoutSaving) {
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    EXPECT_TRUE(Window->close());
}

// Three closes of the same window. A cancelled and a failed save both leave it open with its
// changes flagged, so the question comes again, and the third save lets it close.
TEST_F(ClosingTest, WithUnsavedChangesYesClosesOnlyAfterASuccessfulSave) {
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Yes);
    ExpectSaveDialogCancelled();
    EXPECT_FALSE(Window->close());
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Yes);
    ExpectSaveDialog(Folder.PathOf("no-such-folder/map.bsp"));
    User.ExpectErrorBox(QStringLiteral("File not found."));
    EXPECT_FALSE(Window->close());
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::Yes);
    ExpectSaveDialog(Folder.PathOf("map.bsp"));
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("map.bsp")), Varied.Map.Image);
}

TEST_F(ClosingTest, WithoutChangesClosesWithoutAQuestion) {
    // Undoes the flag set in the constructor. No message is queued, so the window has to close
    // without asking.
    TfVornicProbe::SetModified(*Window, false);
    EXPECT_TRUE(Window->close());
}

TEST_F(OpeningTest, AboutShowsTheProgramsNameAndCredits) {
    User.ExpectMessage(AboutBox(), TModalResult::OK);
    Find<QAction>("About1")->trigger();
}
