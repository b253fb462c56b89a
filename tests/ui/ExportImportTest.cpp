/*
 * Runs the pop-up menu's Save and Load commands against real files and compares bytes on both
 * sides. Filter index 1 stands for BMP, which carries one sub-mip, and 2 for MIP, which carries
 * the whole texture whichever sub-mip was pressed. Export and Import press an image, queue the
 * dialog's answer and then choose the command; that order matters, because the dialog and the
 * questions after it come up while the command runs. Refused files must leave both the texture
 * block and the modified flag alone.
 */
#include "bsp/BspFile.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/SubMipImage.h"
#include "tests/support/BmpBuilder.h"
#include "tests/ui/EditingFixture.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace {

bool Exists(const std::string& Path) { return std::filesystem::exists(Path); }

} // namespace

class ExportImportTest : public EditingTest {
protected:
    void SetUp() override {
        // The names are cases of their own: the second fills all 16 characters and leaves no room
        // for a closing zero, and the last holds a slash.
        OpenTextures({{"wall5", 16, 16}, {"exactly16chars!!", 32, 64}, {"brick", 64, 32}, {"dir/name", 8, 8}});
    }
    // Exports texture Index through the BMP or MIP filter to Name in the test's folder.
    void Export(int SubMip, const std::string& Name, int FilterIndex) {
        // The command works on the image pressed last, so the press comes first.
        PressOn(SubMip);
        ExpectExportDialog(Folder.PathOf(Name), FilterIndex);
        Choose("SaveBMP1");
    }
    // Then names what the user is asked after the dialog.
    void Import(int SubMip, const std::string& Path, int FilterIndex, const std::function<void()>& Then = {}) {
        PressOn(SubMip);
        ExpectImportDialog(Path, FilterIndex);
        // Runs after the file dialog is queued, so that expectations stand in the order in which
        // the user meets them.
        if (Then)
            Then();
        Choose("Load1");
    }
    // The name the window put into its latest file dialog, not the one the test answered with. At
    // least one dialog must have been asked, as back() needs a non-empty list.
    QString ProposedName() const { return User.FileRequestsAsked().back().FileName; }
};

TEST_F(ExportImportTest, TheProposedNameIsTheTexturesNameAndTheChosenExtensionGivesWayToTheTypes) {
    Export(1, "x.mip", 1);
    EXPECT_EQ(ProposedName(), QStringLiteral("wall5"));
    EXPECT_TRUE(Exists(Folder.PathOf("x.BMP")));
    EXPECT_FALSE(Exists(Folder.PathOf("x.mip")));

    // Sub-mip 3 is pressed on purpose: the MIP type must ignore it.
    Export(3, "y.bmp", 2);
    EXPECT_EQ(ProposedName(), QString::fromStdString(Folder.PathOf("wall5"))) << "in the folder of the last export";
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("y.MIP")), TextureBlock(0)) << "the whole texture, not sub-mip 3";

    Export(1, "noextension", 1);
    EXPECT_TRUE(Exists(Folder.PathOf("noextension.BMP")));
}

// The dialog sees the name as typed; the file written has the type's extension, and only about
// that file does the export ask.
TEST_F(ExportImportTest, AnExportAsksBeforeReplacingTheFileItWillReallyWrite) {
    // Ten equal bytes are no picture, so a file that was replaced cannot be mistaken for the old
    // one.
    const Bytes Old(10, 1);
    WriteFileBytes(Folder.PathOf("wall5.BMP"), Old);
    const struct {
        const char* Case;
        std::optional<TModalResult> Answer; // none: the question is closed
        bool Replaced;
    } Answers[] = {
        {"No keeps the file", TModalResult::No, false},
        {"closing the question keeps it too", std::nullopt, false},
        {"Yes replaces it", TModalResult::Yes, true},
    };
    // Yes has to come last, since it replaces the file that the first two cases compare with Old.
    for (const auto& Case : Answers) {
        SCOPED_TRACE(Case.Case);
        PressOn(1);
        ExpectExportDialog(Folder.PathOf("wall5"), 1);
        if (Case.Answer)
            User.ExpectMessage(ReplaceQuestion(QStringLiteral("wall5.BMP")), *Case.Answer);
        else
            User.ExpectMessageClosed(ReplaceQuestion(QStringLiteral("wall5.BMP")));
        Choose("SaveBMP1");
        if (Case.Replaced)
            EXPECT_EQ(TPictureFile::Load(Folder.PathOf("wall5.BMP"), TPictureFormat::Bmp).size(), QSize(16, 16));
        else
            EXPECT_EQ(ReadFileBytes(Folder.PathOf("wall5.BMP")), Old);
    }

    // x.mip exists, but the BMP type writes x.BMP, so the first export has nothing to ask. That
    // export creates x.BMP, and the second one, typed the same way, must therefore ask about it.
    WriteFileBytes(Folder.PathOf("x.mip"), Old);
    Export(1, "x.mip", 1); // asks nothing: x.BMP is new
    EXPECT_TRUE(Exists(Folder.PathOf("x.BMP")));
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("x.mip")), Old);
    PressOn(1);
    ExpectExportDialog(Folder.PathOf("x.mip"), 1);
    User.ExpectMessage(ReplaceQuestion(QStringLiteral("x.BMP")), TModalResult::Yes);
    Choose("SaveBMP1");
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("x.mip")), Old);
}

TEST_F(ExportImportTest, ANameWithoutAZeroByteIsProposedInFullAndOneWithASlashStaysInTheFolder) {
    ShowTexture(1);
    Export(1, "a", 1);
    // Only the last part is compared, because a proposal can carry the folder of the last export
    // in front. With the slash kept, the second name would come out here as just "name".
    EXPECT_EQ(QFileInfo(ProposedName()).fileName(), QStringLiteral("exactly16chars!!"));
    ShowTexture(3);
    Export(1, "b", 1);
    EXPECT_EQ(QFileInfo(ProposedName()).fileName(), QStringLiteral("dir_name"));
}

TEST_F(ExportImportTest, ACancelledDialogWritesNothing) {
    PressOn(1);
    // No value stands for a dialog closed without choosing a file.
    User.ExpectFileDialog(SaveTextureRequest(), std::nullopt);
    Choose("SaveBMP1");
    PressOn(1);
    User.ExpectFileDialog(LoadTextureRequest(), std::nullopt);
    Choose("Load1");
    // Counts the folder's entries; the default-built iterator is the end.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path()), {}), 1) << "only the map itself";
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(ExportImportTest, AnExportedSubMipIsAnEightBitFileInTheGamePaletteAtItsOwnSize) {
    // The sum passes 255 and wraps: at X 7, Y 7 it is 217 + 49 = 266, stored as 10. The export has
    // to cope with indices from the whole byte range.
    SetSubMipBytes(0, 2, [](int X, int Y) { return static_cast<uint8_t>(X * 31 + Y * 7); });
    Window->btRefreshClick(Window.get());
    Export(2, "two", 1);
    const QImage Written = TPictureFile::Load(Folder.PathOf("two.BMP"), TPictureFormat::Bmp);
    ASSERT_EQ(Written.size(), QSize(8, 8));
    ASSERT_EQ(Written.format(), QImage::Format_Indexed8);
    // Sub-mip 1 was not exported, but its picture is drawn with the same palette and so serves as
    // the reference.
    EXPECT_EQ(Written.colorTable(), SubMip(1)->Picture().colorTable());
    const Bytes Indices = SubMipBytes(0, 2);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            ASSERT_EQ(Written.pixelIndex(X, Y), Indices[static_cast<size_t>(8 * Y + X)]) << X << "," << Y;
}

TEST_F(ExportImportTest, ExportingThenImportingGivesBackTheSameBytes) {
    // Index 247 shares its colour with 76; the file's palette keeps it 247 on the way back.
    SetSubMipBytes(0, 1, [](int X, int Y) { return static_cast<uint8_t>(X == Y ? 247 : 16 * Y + X); });
    Window->btRefreshClick(Window.get());
    // The pattern holds 76 as well, at X 12, Y 4 (16 * 4 + 12), beside the 247 on the diagonal. An
    // import that matched by colour alone would merge the two and differ from this copy.
    const Bytes Original = TextureBlock(0);
    Export(1, "round", 1);
    Export(1, "round", 2);
    // Wiped so that the import has something to restore. Comparing the whole block afterwards also
    // shows that the BMP left the other sub-mips alone.
    SetSubMipBytes(0, 1, [](int, int) { return uint8_t{9}; });

    Import(1, Folder.PathOf("round.BMP"), 1);
    EXPECT_EQ(TextureBlock(0), Original);
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));

    // Another sub-mip is spoilt this time; the MIP file must bring it back along with the rest of
    // the block.
    SetSubMipBytes(0, 3, [](int, int) { return uint8_t{9}; });
    Import(3, Folder.PathOf("round.MIP"), 2);
    EXPECT_EQ(TextureBlock(0), Original);
}

TEST_F(ExportImportTest, ABrokenOrMismatchedMipFileIsRefusedAndChangesNothing) {
    Bytes Bigger = BuildMipTex({"bigger", 32, 32});
    Bytes NotMip = BuildMipTex({"wall5", 16, 16});
    // One byte short, with everything before it intact, so the length alone gives the file away.
    NotMip.pop_back();
    struct Case {
        const char* Name;
        Bytes Contents;
        const char* Message;
    };
    // The 32 x 32 file is valid in itself, but its 1024 + 256 + 64 + 16 = 1360 pixels cannot take
    // the place of the 340 of a 16 x 16 texture.
    for (const Case& Each :
         {Case{"short.mip", NotMip, "Not a valid MIP file."}, Case{"bigger.mip", Bigger, "Mip sizes do not Match."},
          Case{"empty.mip", Bytes{}, "Not a valid MIP file."}}) {
        SCOPED_TRACE(Each.Name);
        const Bytes Before = TextureBlock(0);
        Import(2, Folder.Write(Each.Name, Each.Contents), 2,
               [&] { User.ExpectErrorBox(QString::fromLatin1(Each.Message)); });
        EXPECT_EQ(TextureBlock(0), Before);
        EXPECT_FALSE(TfVornicProbe::Modified(*Window));
    }
}

TEST_F(ExportImportTest, AMipOfTheSameSizeButOtherSidesTakesOverTheHeaderListAndLabels) {
    ShowTexture(1); // 32 x 64
    const std::string Turned = Folder.Write("turned.mip", BuildMipTex({"turned", 64, 32}));
    // Both layouts hold 2048 + 512 + 128 + 32 = 2720 pixels, so the block fits although the sides
    // are swapped.
    Import(1, Turned, 2);
    EXPECT_EQ(Texture(1).Width, 64);
    EXPECT_EQ(Texture(1).Height, 32);
    EXPECT_EQ(Find<TListBox>("MipNames")->item(1)->text(), QStringLiteral("turned"));
    EXPECT_EQ(Caption("MipEntryX"), QStringLiteral("64"));
    EXPECT_EQ(Caption("MipEntryY"), QStringLiteral("32"));
    EXPECT_EQ(SubMip(1)->Picture().size(), QSize(64, 32)) << "drawn again in the new layout";

    // A later import writes rows of the new width.
    Import(
        1,
        [&] {
            // The lambda runs while Import's arguments are evaluated, so the file is written
            // before the dialog names it.
            const QImage Picture = IndexedPicture(64, 32, [](int X, int Y) { return static_cast<uint8_t>(X + Y); });
            TPictureFile::Save(Folder.PathOf("wide.bmp"), Picture, TPictureFormat::Bmp);
            return Folder.PathOf("wide.bmp");
        }(),
        1);
    const Bytes Stored = SubMipBytes(1, 1);
    // The last pixel, X 63 and Y 31, is byte 2047 and holds 63 + 31 = 94; rows laid out at another
    // width would put another value there.
    EXPECT_EQ(Stored[static_cast<size_t>(64 * 31 + 63)], 94);
}

TEST_F(ExportImportTest, AMipImportLeavesEveryOtherByteOfTheMapAsItWas) {
    const Bytes Replacement = BuildMipTex({"fresh", 16, 16});
    Import(4, Folder.Write("fresh.mip", Replacement), 2);
    // The expected file is the original image with just the block at texture 0's header offset
    // exchanged; header and name come from the imported file.
    Bytes Expected = Map.Image;
    std::copy(Replacement.begin(), Replacement.end(),
              Expected.begin() + static_cast<ptrdiff_t>(Map.TextureHeaderAt(0)));
    ExpectSaveDialog(Folder.PathOf("saved.bsp"));
    Window->btSaveClick(Window.get());
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), Expected);
}

TEST_F(ExportImportTest, TheBmpTypeReadsTheFileAsABitmapWhateverItHolds) {
    const Bytes Before = TextureBlock(0);
    // The contents would pass as a mip of the right size, yet the type chosen in the dialog
    // decides how they are read.
    Import(1, Folder.Write("texture.bmp", BuildMipTex({"wall5", 16, 16})), 1,
           [&] { User.ExpectErrorBox(QStringLiteral("Not a valid BMP file.")); });
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));

    Import(1, Folder.PathOf("missing.bmp"), 1, [&] { User.ExpectErrorBox(QStringLiteral("File not found.")); });
}

// The error box ends the message with one full stop, not two.
TEST_F(ExportImportTest, ABmpFileOfAKindNotReadSaysWhichKindAndLeavesTheTextureAsItWas) {
    const Bytes Before = TextureBlock(0);
    Bytes TwoBits = BuildBmp({2, 1, {{0, 0, 0}, {255, 255, 255}}, {0, 1}}, BmpKind::Bits8);
    // Everything but the depth field stays a valid 8-bit file, so the message can only come from
    // the depth.
    PutInt16(TwoBits, BmpBitCountField, 2);
    Import(1, Folder.Write("two-bits.bmp", TwoBits), 1,
           [&] { User.ExpectErrorBox(QStringLiteral("BMP files of 2 bits per pixel are not supported.")); });
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_FALSE(TfVornicProbe::Modified(*Window));
}

TEST_F(ExportImportTest, ABitmapDeclinedAtTheSizeQuestionStillCountsAsAChange) {
    const Bytes Before = TextureBlock(0);
    // Sub-mip 2 is 8 x 8 here, so a 16 x 16 picture brings up the question.
    TPictureFile::Save(Folder.PathOf("big.bmp"), IndexedPicture(16, 16, [](int, int) { return uint8_t{3}; }),
                       TPictureFormat::Bmp);
    Import(2, Folder.PathOf("big.bmp"), 1, [&] { User.ExpectMessage(SizeQuestion(), TModalResult::No); });
    EXPECT_EQ(TextureBlock(0), Before);
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
}

TEST_F(ExportImportTest, PixelsThatAnRleFileSkipsGetTheColourOfItsFirstEntry) {
    // The file's two colours are taken from the game palette, so the import finds exact matches
    // and the stored indices can be foretold.
    const auto Color = [this](int Index) {
        const QRgb Rgb = GameColor(Index);
        return BmpColor{static_cast<uint8_t>(qRed(Rgb)), static_cast<uint8_t>(qGreen(Rgb)),
                        static_cast<uint8_t>(qBlue(Rgb))};
    };
    // Bottom row first: a full row, an empty one, a row with a gap made by a delta, then the end.
    const Bytes Codes = {8, 1, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 3, 1, 0, 1};
    // The codes go in pairs: 8,1 writes eight pixels of entry 1; 0,0 ends a row, and the second
    // 0,0 leaves the next row empty; 2,1 writes two pixels; 0,2 with 3,0 moves three to the right;
    // 3,1 writes three more; 0,1 ends the picture. Entry 1 is game colour 100 and entry 0, for
    // whatever is skipped, is 200.
    const std::string Path = Folder.Write("skips.bmp", BuildRleBmp(8, 8, 8, {Color(200), Color(100)}, Codes));
    Import(2, Path, 1);
    const Bytes Stored = SubMipBytes(0, 2);
    for (int Y = 0; Y < 8; ++Y) {
        for (int X = 0; X < 8; ++X) {
            // Y counts from the top while the codes start at the bottom, so the file's first row
            // is Y 7 and its third is Y 5, with X 2 to 4 jumped over.
            const bool Written = Y == 7 || (Y == 5 && (X < 2 || X >= 5));
            ASSERT_EQ(Stored[static_cast<size_t>(8 * Y + X)], Written ? 100 : 200) << X << "," << Y;
        }
    }
}

TEST_F(ExportImportTest, AMipThatCannotBeDrawnStillLeavesTheChangeToBeSaved) {
    // 64 x 4 has the block size of 16 x 16, but its sub-mip 4 has no rows to draw.
    Import(1, Folder.Write("flat.mip", BuildMipTex({"flat", 64, 4})), 2,
           [&] { User.ExpectErrorBox(QStringLiteral("Range check error.")); });
    // The block is already in the map when drawing fails, so the new width shows and the flag has
    // to be set.
    EXPECT_EQ(Texture(0).Width, 64);
    EXPECT_TRUE(TfVornicProbe::Modified(*Window));
}
