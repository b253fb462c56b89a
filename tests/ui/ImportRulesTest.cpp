// The rules by which a picture becomes a texture's indices, in the window, and the window and
// gralith-cli's replace giving the same bytes for the same picture and option.

#include "cli/ReplaceCommand.h"
#include "imaging/PictureFile.h"
#include "tests/ui/EditingFixture.h"

#include <QAction>

#include <filesystem>
#include <optional>

namespace {

constexpr int PngFilter = 3;

// Columns 0 to 2 transparent (alpha 0, 60, 120), the rest opaque colours of every kind, the top
// row the colour of entry 255 itself.
QRgb Veiled(int X, int Y) {
    // The colour under the alpha differs from entry 255's, so index 255 in these columns can only
    // come from the transparency.
    if (X < 3)
        return qRgba(10, 200, 10, X * 60);
    // Opaque pixels of this colour, from column 3 on, must not become holes in a brace texture,
    // though entry 255 matches them exactly.
    if (Y == 0)
        return qRgb(0x9F, 0x5B, 0x53);
    return qRgb(X * 8, 255 - Y * 8, (X * Y) & 0xFF);
}

QImage VeiledPicture() {
    // ARGB32 is not premultiplied, so even pixels of alpha 0 keep their red, green and blue.
    QImage Picture(32, 32, QImage::Format_ARGB32);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            Picture.setPixel(X, Y, Veiled(X, Y));
    return Picture;
}

// Every fourth column is white, which matches a full-bright entry or a lit one depending on the
// option, so the option changes the bytes.
QRgb Bright(int X, int Y) { return X % 4 == 0 ? qRgb(255, 255, 255) : qRgb(X * 8, Y * 8, 255 - X * 4); }

TMessageRequest DroppedAlphaWarning(int Pixels) {
    return {QStringLiteral("The picture has %1 transparent pixels; their alpha is dropped, since only a texture "
                           "whose name starts with \"{\" has holes.")
                .arg(Pixels),
            QStringLiteral("Warning"),
            TMessageIcon::Warning,
            {TModalResult::OK}};
}

class ImportRulesTest : public EditingTest {
protected:
    // The order matters: the tests name these textures by number, 0 for the one without holes and
    // 1 for the fence.
    void SetUp() override { OpenTextures({{"wall", 32, 32}, {"{grate", 32, 32}}); }
    // Loads Picture into sub-mip 1 from a PNG file, answering Warning when it is asked after.
    void Load(const QImage& Picture, const std::optional<TMessageRequest>& Warning = std::nullopt) {
        // Each call overwrites the same file, and the agreement test copies it from here for the
        // command. A failed ASSERT leaves only this helper, not the test that called it.
        const std::string Path = Folder.PathOf("picture.png");
        ASSERT_TRUE(Picture.save(QString::fromStdString(Path), "PNG"));
        PressOn(1);
        // The answers have to be in place before Choose, which opens the dialog.
        ExpectImportDialog(Path, PngFilter);
        if (Warning)
            User.ExpectMessage(*Warning, TModalResult::OK);
        Choose("Load1");
    }
};

} // namespace

TEST_F(ImportRulesTest, TransparentPixelsAreHolesInABraceTextureAndAWarningElsewhere) {
    ShowTexture(1);
    Load(VeiledPicture());
    const Bytes Grate = SubMipBytes(1, 1);
    // Compares two truths, so it fails both for a transparent pixel that is no hole and for an
    // opaque one that became a hole.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(Grate[static_cast<size_t>(32 * Y + X)] == 255, X < 3) << X << "," << Y;

    ShowTexture(0);
    // 3 transparent columns of 32 rows make 96 pixels, the partly transparent ones included.
    Load(VeiledPicture(), DroppedAlphaWarning(96));
    const Bytes Wall = SubMipBytes(0, 1);
    EXPECT_EQ(Wall[5], 255) << "the colour of entry 255, opaque, in a texture without holes";
    // Row 5, column 0: a fully transparent pixel, which is matched by its colour here.
    EXPECT_NE(Wall[32 * 5], 255);
}

TEST_F(ImportRulesTest, APngExportOfABraceTextureShowsItsHoles) {
    for (const int Index : {0, 1}) {
        SCOPED_TRACE(Index);
        ShowTexture(Index);
        PressOn(2);
        ExpectExportDialog(Folder.PathOf("exported"), PngFilter);
        // Both rounds export under one name, so the second finds the first's file and is asked
        // about replacing it.
        if (Index == 1)
            User.ExpectMessage(ReplaceQuestion(QStringLiteral("exported.PNG")), TModalResult::Yes);
        Choose("SaveBMP1");
        const QImage Written = TPictureFile::Load(Folder.PathOf("exported.PNG"), TPictureFormat::Png);
        ASSERT_EQ(Written.format(), QImage::Format_Indexed8);
        EXPECT_EQ(qAlpha(Written.color(255)), Index == 1 ? 0 : 255);
        // Only entry 255 turns transparent; its neighbour keeps the game's colour.
        EXPECT_EQ(Written.color(254), GameColor(254));
    }
}

struct AgreementCase {
    const char* Label;
    int Texture;
    bool FullBrights;
    std::function<QImage()> Picture;
};

// One picture, one option: the window's Load, with its sub-mips remade after it, and replace
// write the same bytes into the map.
TEST_F(ImportRulesTest, TheWindowAndReplaceGiveTheSameBytes) {
    // Load is given no warning to answer, so the pictures with alpha go only with the brace
    // texture. In the indexed picture X * 8 + Y runs from 0 to 279 and wraps at 256, so every
    // index occurs, full-brights included.
    const std::vector<AgreementCase> Cases = {
        {"foreign colours", 0, true, [] { return ColorPicture(32, 32, Bright); }},
        {"foreign colours, full-brights off", 0, false, [] { return ColorPicture(32, 32, Bright); }},
        {"the game palette, full-brights off", 0, false,
         [this] { return IndexedPicture(32, 32, [](int X, int Y) { return static_cast<uint8_t>(X * 8 + Y); }); }},
        {"a \"{\" texture with alpha", 1, true, [] { return VeiledPicture(); }},
        {"a \"{\" texture with alpha, full-brights off", 1, false, [] { return VeiledPicture(); }},
    };
    // Indexed by Case.Texture, so the order must be that of SetUp.
    const std::string Names[] = {"wall", "{grate"};
    Find<QAction>("RemakeSubMips1")->setChecked(true);
    for (const AgreementCase& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        Find<QAction>("FullBrightImports1")->setChecked(Case.FullBrights);
        ShowTexture(Case.Texture);
        Load(Case.Picture());

        const std::string In = Folder.PathOf("in");
        // Emptied for each case; otherwise the picture of an earlier case would still be there
        // under the other texture's name.
        std::filesystem::remove_all(In);
        std::filesystem::create_directory(In);
        std::filesystem::copy_file(Folder.PathOf("picture.png"), In + "/" + Names[Case.Texture] + ".png");
        TReplaceCommand::TOptions Options;
        // The command starts from the map as it was opened, not from the window's edited bytes.
        Options.Map = Folder.Write("map.bsp", Map.Image);
        Options.From = In;
        Options.Out = Folder.PathOf("replaced.bsp");
        Options.NoFullBright = !Case.FullBrights;
        const TConsole Quietly(true);
        testing::internal::CaptureStdout();
        const TExitCode Replacing = TReplaceCommand(Options, Quietly).Run();
        // Fetching the output also ends the capture, so it comes before the ASSERTs that may leave
        // the test.
        EXPECT_NE(testing::internal::GetCapturedStdout().find("replaced slot"), std::string::npos);
        ASSERT_EQ(Replacing, TExitCode::Done);
        const Bytes Replaced = ReadFileBytes(Options.Out);
        // Without this, the two would also agree if neither had changed anything.
        ASSERT_NE(Replaced, Map.Image);
        EXPECT_EQ(TfVornicProbe::MapImage(*Window), Replaced);
        // One undo must take back the import and its remade sub-mips together, so that the next
        // case starts from the same bytes as the command.
        Choose("ActionUndo");
        ASSERT_EQ(TfVornicProbe::MapImage(*Window), Map.Image);
    }
}
