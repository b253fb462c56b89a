// The palettes the textures are drawn in: each texture's own in a version-30 map, the map palette
// otherwise (the game's until the user picks a file of another game's), and the line naming it.

#include "ui/Vornic.h"

#include "core/Exception.h"
#include "imaging/GamePaletteFiles.h"
#include "imaging/PalettePicture.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "ui/TexturePreview.h"
#include "ui/TextureSheetWindow.h"
#include "ui_Vornic.h"

#include <QFile>
#include <QLabel>

// The tests run left to right: the directory is asked only once a map is loaded, and the bound
// comes last because the slider can still point past a directory that has just been replaced.
bool TfVornic::OwnPaletteSelected() const {
    return BspLoaded && MipHeader->TexturesCarryPalettes() && !NotEmbeddedSelected() &&
           CurrentIndex() < MipHeader->Entries.size();
}

// Index matters only where the textures carry palettes. Every other map gets a copy of the shared
// map palette object, without a check of the texture's place in the image.
TPalette TfVornic::TexturePaletteObject(uint8_t Index) const {
    if (!MipHeader->TexturesCarryPalettes())
        return *MapPaletteObject;
    MipHeader->CheckInsideImage(Index); // its palette too
    return PaletteObjectOf(OwnPaletteOf(MipHeader->OwnPalette(Index)));
}

TPalette TfVornic::CurrentPalette() { return TexturePaletteObject(CurrentIndex()); }

void TfVornic::Palette1Click(QObject*) {
    if (OpenPaletteFile.Execute())
        UsePaletteFile(OpenPaletteFile.FileName);
}

void TfVornic::UsePaletteFile(const QString& FileName) {
    // Loading comes first, so a file that cannot be read throws here and leaves both the palette
    // in use and the remembered setting as they were.
    MapPalette = LoadGamePalette({QFile::encodeName(FileName).toStdString(), {}, {}}, ReadPalettePicture);
    TSettings::SetPaletteFile(FileName);
    MapPaletteChanged();
}

void TfVornic::GamePalette1Click(QObject*) {
    MapPalette = GameTexturePalette();
    TSettings::SetPaletteFile({});
    MapPaletteChanged();
}

void TfVornic::RestoreRememberedPalette() {
    const QString Remembered = TSettings::PaletteFile();
    if (Remembered.isEmpty())
        return;
    // A remembered file that fails is forgotten before the error is shown, so the next call finds
    // an empty setting and returns at once.
    try {
        UsePaletteFile(Remembered);
    } catch (const Exception& Error) {
        TSettings::SetPaletteFile({});
        TApplication::ShowErrorBox(QString::fromStdString(Error.Message()));
    }
}

void TfVornic::MapPaletteChanged() {
    // Colours and full-brights decide, not the name: a picked file that holds the game's own
    // values gets a copy of GamePalette, though the palette line still shows the file's name.
    const bool Game =
        MapPalette.Rgb == GameTexturePalette().Rgb && MapPalette.FullBright == GameTexturePalette().FullBright;
    MapPaletteObject = std::make_unique<TPalette>(Game ? *GamePalette : PaletteObjectOf(MapPalette));
    // The tags must be cleared before ShowMip, so that images already drawn in the former palette
    // are drawn again.
    SetSubMipTags(-1);
    if (BspLoaded)
        ShowMip();
    UpdatePaletteLine();
    UpdateCommandStates();
    // Preview and Sheet stay null until their windows are first opened.
    if (Preview != nullptr)
        Preview->FollowSelection();
    if (Sheet != nullptr)
        Sheet->FollowMap();
}

void TfVornic::UpdatePaletteLine() {
    PaletteLine->setText(OwnPaletteSelected() ? QStringLiteral("Palette: the texture's own")
                                              : QStringLiteral("Palette: ") + QString::fromStdString(MapPalette.Name));
}
