/*
 * Checks undo and redo of texture edits by comparing the map's whole image at each stage, next to
 * the window's changed mark. SetUp opens a map of two textures and keeps its image as the
 * reference; edits then go through the window's commands, keys drive the undo stack, and the probe
 * reads state the window keeps to itself. Dialogs and questions are answered by a script, so an
 * expected one is registered before the command that raises it. The last test needs no window and
 * checks how changed bytes are split into runs.
 */
#include "imaging/PictureFile.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "tests/ui/EditingFixture.h"
#include "ui/TextureEditCommand.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// A map shown and active, so the keys reach the window's actions as a user's keys do.
class UndoTest : public EditingTest {
protected:
    void SetUp() override {
        QApplication::clipboard()->clear();
        OpenTextures({{"wall", 32, 32}, {"other", 16, 16}});
        ShowActive();
        // A copy of the image before any edit; tests compare against it to prove that undo
        // restores each byte.
        Opened = TfVornicProbe::MapImage(*Window);
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    Bytes Image() const { return TfVornicProbe::MapImage(*Window); }
    bool Marked() const { return Window->isWindowModified(); }

    Bytes Opened;
};

// Up to 32 x 32, red and green stay within a byte (31 * 8 = 248). Blue can pass it, and qRgb keeps
// the low eight bits: X = 31, Y = 0 gives 496, stored as 240.
QImage Stripes(int W, int H) {
    QImage Picture(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Picture.setPixel(X, Y, qRgb(X * 8, 255 - Y * 8, (X ^ Y) * 16));
    return Picture;
}

} // namespace

// Every kind of edit is one step: Ctrl+Z gives back the map's bytes as they were and clears the
// mark, Ctrl+Shift+Z and Ctrl+Y give back the edited bytes and the mark.
TEST_F(UndoTest, EachKindOfEditIsUndoneAndRedoneExactly) {
    const struct {
        const char* Name;
        std::function<void()> Edit;
    } Cases[] = {
        {"paste",
         [this] {
             QApplication::clipboard()->setImage(Stripes(32, 32));
             PressOn(1);
             Choose("Paste1");
         }},
        {"paste of a smaller picture",
         [this] {
             QApplication::clipboard()->setImage(Stripes(8, 8));
             PressOn(2);
             User.ExpectMessage(SizeQuestion(), TModalResult::Yes);
             Choose("Paste1");
         }},
        {"BMP import",
         [this] {
             TPictureFile::Save(Folder.PathOf("in.bmp"), Stripes(16, 16), TPictureFormat::Bmp);
             PressOn(2);
             ExpectImportDialog(Folder.PathOf("in.bmp"), 1);
             Choose("Load1");
         }},
        {"MIP import",
         [this] {
             Bytes Mip = BuildMipTex({"renamed", 32, 32});
             // The 40 header bytes stay valid; the bytes after them are overwritten with a pattern
             // cut to a byte (index 40 gives 520, stored as 8), so the import brings texels unlike
             // the map's.
             for (size_t Index = 40; Index < Mip.size(); ++Index)
                 Mip[Index] = static_cast<uint8_t>(Index * 13);
             WriteFileBytes(Folder.PathOf("in.mip"), Mip);
             PressOn(3);
             ExpectImportDialog(Folder.PathOf("in.mip"), 2);
             Choose("Load1");
         }},
        {"Sample",
         [this] {
             PressOn(1);
             User.ExpectMessage(SampleQuestion(), TModalResult::Yes);
             Choose("Sample1");
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Edit();
        const Bytes Edited = Image();
        // An edit without effect would let the undo checks below pass for nothing, so the test
        // ends here.
        ASSERT_NE(Edited, Opened);
        EXPECT_TRUE(Marked());
        Press(Qt::Key_Z);
        EXPECT_EQ(Image(), Opened);
        EXPECT_FALSE(Marked()) << "back at the state opened";
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Image(), Edited);
        EXPECT_TRUE(Marked());
        Press(Qt::Key_Z);
        Press(Qt::Key_Y);
        EXPECT_EQ(Image(), Edited);
        Press(Qt::Key_Z);
        // The next case starts from this state, so a failed restore ends the test instead of
        // spoiling the cases after it.
        ASSERT_EQ(Image(), Opened);
    }
}

TEST_F(UndoTest, UndoingAMipImportGivesTheListAndLabelsTheOldHeaderAgain) {
    // 64 x 16 and 32 x 32 both make 1024 texels, so a texture of another shape fits the place of
    // the old one and the change shows in name, width and height.
    WriteFileBytes(Folder.PathOf("in.mip"), BuildMipTex({"wide", 64, 16}));
    PressOn(1);
    ExpectImportDialog(Folder.PathOf("in.mip"), 2);
    Choose("Load1");
    EXPECT_EQ(Find<TListBox>("MipNames")->item(0)->text().toStdString(), "wide");
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "64");
    Press(Qt::Key_Z);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(0)->text().toStdString(), "wall");
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "32");
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "32");
    EXPECT_EQ(SubMip(1)->size(), QSize(64, 64)) << "laid out for 32 x 32 at zoom 2 again";
}

TEST_F(UndoTest, UndoSelectsAndDrawsTheTextureItChanges) {
    QApplication::clipboard()->setImage(Stripes(32, 32));
    PressOn(1);
    Choose("Paste1");
    const Bytes Pasted = SubMipBytes(0, 1);
    // Another texture is selected before the undo, so a slider and list back at 0 are the undo's
    // doing.
    ShowTexture(1);
    Press(Qt::Key_Z);
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(Find<TListBox>("MipNames")->ItemIndex(), 0);
    EXPECT_EQ(SubMip(1)->Tag, 0);
    const QImage& Shown = SubMip(1)->Picture();
    ASSERT_EQ(Shown.format(), QImage::Format_Indexed8) << "drawn from the texture's bytes";
    const Bytes Restored = SubMipBytes(0, 1);
    EXPECT_NE(Restored, Pasted);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Shown.pixelIndex(X, Y), Restored[static_cast<size_t>(Y * 32 + X)]);
}

// A step keeps the bytes it changed, not the texture: a paste into sub-mip 4 (4 x 4 texels of a
// 32 x 32 texture) keeps them twice, before and after, and no more.
TEST_F(UndoTest, AStepKeepsOnlyTheBytesItChanged) {
    QImage Small(4, 4, QImage::Format_RGB32);
    Small.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(Small);
    PressOn(4);
    Choose("Paste1");
    const QUndoStack& Stack = TfVornicProbe::UndoStack(*Window);
    // command(0) is null on an empty stack, so the count is settled before the cast and the use of
    // Step.
    ASSERT_EQ(Stack.count(), 1);
    const auto* Step = static_cast<const TTextureEditCommand*>(Stack.command(0));
    EXPECT_LE(Step->KeptBytes(), 2u * 16u);
    EXPECT_GT(Step->KeptBytes(), 0u);
}

TEST_F(UndoTest, SavingMakesTheStateToComeBackToAndOpeningAnotherMapEmptiesTheStack) {
    QApplication::clipboard()->setImage(Stripes(32, 32));
    PressOn(1);
    Choose("Paste1");
    ExpectSaveDialog(Folder.PathOf("saved.bsp"));
    Find<QPushButton>("btSave")->click();
    EXPECT_FALSE(Marked());
    // The saved state is the clean one now: undoing past it marks the map even though its bytes
    // equal those first opened.
    Press(Qt::Key_Z);
    EXPECT_TRUE(Marked()) << "the saved file holds the paste";
    EXPECT_EQ(Image(), Opened);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Marked()) << "back at the state saved";

    OpenBuiltMap(BuildMap({{"next", 16, 16}}).Image, "next.bsp");
    EXPECT_EQ(TfVornicProbe::UndoStack(*Window).count(), 0);
    EXPECT_FALSE(Find<QAction>("ActionUndo")->isEnabled());
}

// An edit that changes no byte keeps no step, yet the map counts as changed until it is saved or
// another map replaces it.
TEST_F(UndoTest, AnEditThatChangesNoByteMarksTheMapWithoutAStep) {
    const auto Sample = [this] {
        PressOn(1);
        User.ExpectMessage(SampleQuestion(), TModalResult::Yes);
        Choose("Sample1");
    };
    // The first run brings the texture to what Sample makes of it, and saving clears the mark. The
    // second run then produces the same bytes, so the mark it leaves cannot come from a new step.
    Sample();
    ExpectSaveDialog(Folder.PathOf("saved.bsp"));
    Find<QPushButton>("btSave")->click();
    const Bytes Saved = Image();
    const int Steps = TfVornicProbe::UndoStack(*Window).count();
    Sample();
    EXPECT_EQ(Image(), Saved);
    EXPECT_EQ(TfVornicProbe::UndoStack(*Window).count(), Steps);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));

    // Answering No drops the change and lets the opening go ahead; the question has to come up
    // although no step was kept.
    User.ExpectMessage(UnsavedChangesBox(), TModalResult::No);
    OpenBuiltMap(BuildMap({{"next", 16, 16}}).Image, "next.bsp");
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(UndoTest, TheCloseQuestionFollowsTheMark) {
    QApplication::clipboard()->setImage(Stripes(32, 32));
    PressOn(1);
    Choose("Paste1");
    Press(Qt::Key_Z);
    EXPECT_TRUE(Window->close()) << "no question: the map is as it was opened";
}

TEST(TextureEditCommandTest, RunsOfChangeJoinNearbyChangesAndKeepFarOnesApart) {
    const Bytes Before(100, 0);
    Bytes After = Before;
    After[3] = 1;
    After[10] = 1; // 6 unchanged bytes after 3: one run
    After[60] = 1; // far away: a run of its own
    const auto Runs = TTextureEditCommand::RunsOfChange(Before.data(), After.data(), Before.size());
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Offset, 3u);
    // From offset 3 through 10 is 10 - 3 + 1 = 8 bytes: the run carries the unchanged bytes
    // between its ends too. The change at 60 stands alone, so its Before is a single byte.
    EXPECT_EQ(Runs[0].After.size(), 8u);
    EXPECT_EQ(Runs[1].Offset, 60u);
    EXPECT_EQ(Runs[1].Before, Bytes{0});
    EXPECT_TRUE(TTextureEditCommand::RunsOfChange(Before.data(), Before.data(), Before.size()).empty());
}
