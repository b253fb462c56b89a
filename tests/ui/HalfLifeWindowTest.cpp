// The window with version-30 maps, whose textures carry palettes of their own, opened through the
// ways in for maps of any kind; and the palette of other games' maps, chosen in the pop-up menu.

#include "bsp/MapTextures.h"
#include "imaging/NearestColorTable.h"
#include "imaging/PictureFile.h"
#include "platform/ListBox.h"
#include "platform/Settings.h"
#include "tests/support/PaletteFiles.h"
#include "tests/ui/EditingFixture.h"
#include "ui/TexturePreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

constexpr int AnyVersionFilter = 2;
constexpr int PngFilter = 3;

const std::vector<TestTexture> HalfLife = {
    {"wall", 16, 16, [](int, size_t Index) { return static_cast<uint8_t>(Index % 7 + 224); }},
    {"from_wad", 32, 32, {}, {}, true},
    {"!water", 16, 16},
    {"{grate", 16, 16}};

QRgb OwnColor(const std::string& Name, uint8_t Index) {
    const Bytes Palette = OwnPaletteFor(Name);
    return qRgb(Palette[3 * Index], Palette[3 * Index + 1], Palette[3 * Index + 2]);
}

class HalfLifeWindowTest : public EditingTest {
protected:
    void OpenHalfLife() {
        for (const char* Name : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
            Find<QCheckBox>(Name)->setChecked(true);
        Map = BuildMapOf(MapKind::Version30, HalfLife);
        Path = Folder.Write("hl.bsp", Map.Image);
        Window->OpenMapAtStart(QString::fromStdString(Path));
        Window->show();
        ASSERT_TRUE(TfVornicProbe::BspLoaded(*Window));
    }
    QString TooltipAt(int Number, QPoint Where) {
        QHelpEvent Help(QEvent::ToolTip, Where, SubMip(Number)->mapToGlobal(Where));
        QApplication::sendEvent(SubMip(Number), &Help);
        return QToolTip::text();
    }
    QString PaletteLine() const { return Find<QLabel>("PaletteLine")->text(); }
    // The colour the image of sub-mip Number shows at texel (X, Y).
    QRgb ShownAt(int Number, int X, int Y) const { return SubMip(Number)->Picture().pixel(X, Y) | 0xFF000000; }
    Bytes PaletteBytes(int Index) const {
        Bytes Opened = Image();
        const TMapTextures Textures({Opened.data(), static_cast<int32_t>(Opened.size())});
        const TMipTexPalette& Palette = *Textures.Lump().Slots()[static_cast<size_t>(Index)].Palette;
        return Bytes(Palette.Rgb, Palette.Rgb + 768);
    }
    Bytes Image() const { return TfVornicProbe::MapImage(*Window); }

    std::string Path;
};

} // namespace

// Named at start, dropped or loaded with the filter for any version, a version-30 map opens; a
// header alone is listed as found in a WAD, and shows nothing; saved unchanged, it is the same file.
TEST_F(HalfLifeWindowTest, OpensThroughTheWaysInForAnyKindAndSavesAsItCame) {
    OpenHalfLife();
    const TListBox* List = Find<TListBox>("MipNames");
    ASSERT_EQ(List->count(), 4);
    EXPECT_EQ(List->item(1)->text().toStdString(), "(in a WAD)");
    EXPECT_EQ(List->item(2)->text().toStdString(), "!water");
    Slider()->SetPosition(1);
    Window->TrackBar1Change(Slider());
    EXPECT_FALSE(SubMip(1)->isVisible());
    EXPECT_FALSE(Find<QAction>("Load1")->isEnabled());
    ExpectSaveDialog(Folder.PathOf("saved.bsp"));
    Find<QPushButton>("btSave")->click();
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("saved.bsp")), Map.Image);

    User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), AnyVersionFilter});
    Find<QPushButton>("btLoad")->click();
    EXPECT_EQ(List->count(), 4);
    User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), 1});
    User.ExpectErrorBox(QStringLiteral("Wrong BSP file version."));
    Find<QPushButton>("btLoad")->click();
    EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window)) << "Load with its own filter keeps to version 23";
}

// Each texture is drawn in its own palette, and hovering gives a texel's colour from it; entries
// 224 to 255 are no full-brights there, and the options about full-brights are off for it.
TEST_F(HalfLifeWindowTest, EachTextureIsDrawnAndDescribedInItsOwnPalette) {
    OpenHalfLife();
    EXPECT_EQ(ShownAt(1, 0, 0), OwnColor("wall", 224));
    EXPECT_EQ(TooltipAt(1, {0, 0}).toStdString(), "Texel 0, 0: index 224, " +
                                                      QColor(OwnColor("wall", 224)).name().toUpper().toStdString() +
                                                      "\nUse right button for options");
    EXPECT_EQ(PaletteLine().toStdString(), "Palette: the texture's own");
    EXPECT_FALSE(Find<QAction>("HighlightFullBrights1")->isEnabled());
    EXPECT_FALSE(Find<QAction>("FullBrightImports1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("NewPaletteImports1")->isEnabled());
    ShowTexture(2);
    const uint8_t Texel = Texture(2).SubMipAddress(1)[0];
    EXPECT_EQ(ShownAt(1, 0, 0), OwnColor("!water", Texel));
    EXPECT_NE(OwnColor("!water", Texel), OwnColor("wall", Texel));
}

// A picture pasted or loaded becomes the nearest colours of the texture's own palette, which stays;
// with New palette from picture the texture gets the picture's colours exactly, in one undo step
// with its palette.
TEST_F(HalfLifeWindowTest, ImportsMatchTheOwnPaletteOrGiveTheTextureANewOne) {
    OpenHalfLife();
    const QImage Picture = ColorPicture(16, 16, [](int X, int Y) { return qRgb(X * 16, Y * 16, 99); });
    const std::string File = Folder.PathOf("picture.png");
    TPictureFile::Save(File, Picture, TPictureFormat::Png);
    const Bytes Own = PaletteBytes(0);
    PressOn(1);
    ExpectImportDialog(File, PngFilter);
    Choose("Load1");
    EXPECT_EQ(PaletteBytes(0), Own);
    TTexturePalette OwnColors;
    std::copy(Own.begin(), Own.end(), OwnColors.Rgb.begin());
    const TPalette OwnObject = PaletteObjectOf(OwnColors);
    EXPECT_EQ(SubMipBytes(0, 1)[17], OwnObject.NearestColors().NearestIndex(Picture.pixel(1, 1)));

    Find<QAction>("NewPaletteImports1")->setChecked(true);
    PressOn(1);
    ExpectImportDialog(File, PngFilter);
    Choose("Load1");
    EXPECT_NE(PaletteBytes(0), Own);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            ASSERT_EQ(ShownAt(1, X, Y), Picture.pixel(X, Y) | 0xFF000000) << X << ", " << Y;
    ShowActive();
    Press(Qt::Key_Z);
    EXPECT_EQ(PaletteBytes(0), Own) << "the palette comes back with the undo";
    Press(Qt::Key_Z);
    EXPECT_EQ(Image(), Map.Image);
}

// Half-Life's water is shown flat in the preview, with a line that says so.
TEST_F(HalfLifeWindowTest, ThePreviewShowsWaterFlatAndSaysSo) {
    OpenHalfLife();
    ShowTexture(2);
    ShowActive();
    Press(Qt::Key_F5, Qt::NoModifier);
    auto* Preview = Window->findChild<TTexturePreview*>();
    ASSERT_NE(Preview, nullptr);
    EXPECT_EQ(Preview->findChild<QLabel*>(QStringLiteral("PreviewLine"))->text().toStdString(),
              "Water: Half-Life draws it with waves of its own; shown flat");
}

// Palette... gives a map of the game's textures another game's palette, remembered; Game palette
// returns to the game's own; a file that is no palette is refused with the reason.
TEST_F(HalfLifeWindowTest, PaletteDrawsOtherGamesMapsInTheirColoursAndIsRemembered) {
    OpenTextures({{"wall", 16, 16, [](int, size_t) { return uint8_t{5}; }}});
    Window->show();
    EXPECT_EQ(PaletteLine().toStdString(), "Palette: game palette");
    EXPECT_FALSE(Find<QAction>("GamePalette1")->isEnabled());
    EXPECT_FALSE(Find<QAction>("NewPaletteImports1")->isEnabled());
    const Bytes Colors = OwnPaletteFor("hexen");
    const std::string Palette = Folder.Write("hexen.pal", JascPalette(Colors));
    const TFileRequest Request{TFileDialogKind::Open,
                               QStringLiteral("Palette files (*.lmp *.act *.pal *.gpl)|*.lmp;*.LMP;*.act;*.ACT;*.pal;"
                                              "*.PAL;*.gpl;*.GPL|Pictures of 256 colours (*.png *.bmp *.tga)|*.png;"
                                              "*.PNG;*.bmp;*.BMP;*.tga;*.TGA|Any file|*"),
                               1,
                               QString(),
                               QString(),
                               {.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true}};
    User.ExpectFileDialog(Request, TFileAnswer{QString::fromStdString(Palette), 1});
    PressOn(1);
    Choose("Palette1");
    EXPECT_EQ(ShownAt(1, 0, 0), qRgb(Colors[15], Colors[16], Colors[17]));
    EXPECT_EQ(PaletteLine().toStdString(), "Palette: hexen.pal");
    EXPECT_EQ(TSettings::PaletteFile().toStdString(), Palette);
    EXPECT_TRUE(Find<QAction>("FullBrightImports1")->isEnabled()) << "a map palette is no texture's own";

    const std::string Broken = Folder.Write("broken.pal", JascPalette(Colors, 255));
    User.ExpectFileDialog(Request, TFileAnswer{QString::fromStdString(Broken), 1});
    User.ExpectErrorBox(QString::fromStdString(Broken + ": The JASC-PAL palette counts 255 colours; a texture's "
                                                        "palette has 256."));
    Choose("Palette1");
    EXPECT_EQ(PaletteLine().toStdString(), "Palette: hexen.pal") << "nothing changed";

    Choose("GamePalette1");
    EXPECT_EQ(ShownAt(1, 0, 0), GameColor(5));
    EXPECT_EQ(PaletteLine().toStdString(), "Palette: game palette");
    EXPECT_EQ(TSettings::PaletteFile().toStdString(), "");
}
