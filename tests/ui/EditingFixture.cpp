/*
 * Implements the shared steps of the editing tests: opening a built map, reaching the bytes of its
 * textures, driving the pop-up menu and building pictures. OpenTextures has to run first, since
 * the texture methods work on the entries of the map open in the window. A menu command then takes
 * PressOn, the expected dialogs, and Choose, in that order. The request builders keep the dialog
 * wording in one place for the tests that share it.
 */
#include "tests/ui/EditingFixture.h"

#include "imaging/GamePalette.h"
#include "tests/ui/VornicProbe.h"
#include "ui/GamePalettePicture.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>

#include <cstring>

void EditingTest::OpenTextures(const std::vector<TestTexture>& Textures) {
    // Sub-mip 1 is left out because its box is ticked from the start.
    for (const char* Name : {"ShowSubMip2", "ShowSubMip3", "ShowSubMip4"})
        Find<QCheckBox>(Name)->setChecked(true);
    Map = BuildMap(Textures);
    OpenBuiltMap(Map.Image);
}

void EditingTest::ShowTexture(int Index) {
    // Moves the slider and then calls the two handlers itself, in the order a user would cause
    // them: select, then Show.
    Slider()->SetPosition(Index);
    Window->TrackBar1Change(Slider());
    Window->btShowClick(Window.get());
}

TBspMipEntry& EditingTest::Texture(int Index) const { return TfVornicProbe::Texture(*Window, Index); }

// Textures count from 0 but sub-mips from 1. For a 32 x 32 texture, SubMip 2 gives 16 * 16 = 256
// bytes. The result is a copy, so it keeps its values when the map changes later.
Bytes EditingTest::SubMipBytes(int Index, int SubMip) const {
    const TBspMipEntry& Entry = Texture(Index);
    const uint8_t* First = Entry.SubMipAddress(SubMip);
    const auto Count = static_cast<size_t>(Entry.SubMipWidth(SubMip) * Entry.SubMipHeight(SubMip));
    return Bytes(First, First + Count);
}

// Writes straight into the map's image, row by row: with W = 8, the pixel X = 3, Y = 2 lands at 2
// * 8 + 3 = 19. The window is not told, so this neither redraws nor marks a change; tests that
// need the new pixels drawn call btRefreshClick afterwards.
void EditingTest::SetSubMipBytes(int Index, int SubMip, const std::function<uint8_t(int X, int Y)>& Pixel) {
    const TBspMipEntry& Entry = Texture(Index);
    const int W = Entry.SubMipWidth(SubMip);
    const int H = Entry.SubMipHeight(SubMip);
    uint8_t* First = Entry.SubMipAddress(SubMip);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            First[Y * W + X] = Pixel(X, Y);
}

Bytes EditingTest::TextureBlock(int Index) const {
    TBspMemLocation Block;
    Texture(Index).GiveMemLocation(Block);
    return Bytes(Block.Address, Block.Address + Block.Size);
}

void EditingTest::PressOn(int Number) { Window->SubMip1MouseDown(SubMip(Number), Qt::RightButton, {}, 0, 0); }

// QAction::trigger does nothing while the action is disabled, so a command that the window has not
// enabled stays without effect here too.
void EditingTest::Choose(const char* Action) { Find<QAction>(Action)->trigger(); }

TMessageRequest EditingTest::SizeQuestion() {
    return {QStringLiteral("The Bitmap does not have the same size as the SubMip texture.\r\n"
                           "Would you like to use the upper left corner?"),
            QStringLiteral("Confirm"),
            TMessageIcon::Question,
            {TModalResult::Yes, TModalResult::No}};
}

TMessageRequest EditingTest::SampleQuestion() {
    return {QStringLiteral("Are you sure you want to sample submips 2 to 4 from submip1?"),
            QStringLiteral("Confirm"),
            TMessageIcon::Question,
            {TModalResult::Yes, TModalResult::No}};
}

// The filter is a list of description and pattern pairs. The types count from 1, so FilterIndex 1
// is BMP and 2 is MIP in the tests that export.
TFileRequest EditingTest::SaveTextureRequest() {
    return {TFileDialogKind::Save,
            QStringLiteral("Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP"
                           "|PNG picture (*.PNG)|*.png;*.PNG|TGA picture (*.TGA)|*.tga;*.TGA"),
            1,
            {},
            {},
            {.HideReadOnly = true, .PathMustExist = true}};
}

TMessageRequest EditingTest::ReplaceQuestion(const QString& FileName) {
    return {FileName + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
            QStringLiteral("Confirm"),
            TMessageIcon::Question,
            {TModalResult::Yes, TModalResult::No}};
}

TFileRequest EditingTest::LoadTextureRequest() {
    QStringList AnyPicture;
    // The formats depend on the image plugins Qt finds at run time, so the pattern is built from
    // the same list instead of being fixed. Each format gives two patterns, for example *.png and
    // *.PNG.
    for (const QByteArray& Format : QImageReader::supportedImageFormats())
        AnyPicture << QStringLiteral("*.") + QString::fromLatin1(Format)
                   << QStringLiteral("*.") + QString::fromLatin1(Format).toUpper();
    return {TFileDialogKind::Open,
            QStringLiteral("Windows BMP File (*.BMP)|*.BMP|Quake MIP File (*.MIP)|*.MIP"
                           "|PNG picture (*.PNG)|*.png;*.PNG|TGA picture (*.TGA)|*.tga;*.TGA|Any picture|") +
                AnyPicture.join(QLatin1Char(';')),
            1,
            {},
            {},
            {.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true}};
}

// Queues the answer, so it has to be called before Choose opens the dialog.
void EditingTest::ExpectExportDialog(const std::string& Path, int FilterIndex) {
    User.ExpectFileDialog(SaveTextureRequest(), TFileAnswer{QString::fromStdString(Path), FilterIndex});
}

void EditingTest::ExpectImportDialog(const std::string& Path, int FilterIndex) {
    User.ExpectFileDialog(LoadTextureRequest(), TFileAnswer{QString::fromStdString(Path), FilterIndex});
}

QRgb EditingTest::GameColor(int Index) const { return LoadGamePalettePicture().color(Index); }

QImage EditingTest::IndexedPicture(int W, int H, const std::function<uint8_t(int X, int Y)>& Index) const {
    QImage Picture(W, H, QImage::Format_Indexed8);
    // The colour table must be set before the pixels: on an indexed image, setPixel refuses an
    // index that the table does not hold.
    Picture.setColorTable(LoadGamePalettePicture().colorTable());
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Picture.setPixel(X, Y, Index(X, Y));
    return Picture;
}

QImage EditingTest::ColorPicture(int W, int H, const std::function<QRgb(int X, int Y)>& Color) {
    QImage Picture(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Picture.setPixel(X, Y, Color(X, Y));
    return Picture;
}

// Passes on the three colour channels and drops alpha. PaletteSize is the limit given to the
// search.
uint8_t EditingTest::NearestByScan(QRgb Color) {
    return NearestPaletteIndex({qRed(Color), qGreen(Color), qBlue(Color)}, PaletteSize);
}
