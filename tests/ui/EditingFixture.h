#pragma once

#include "tests/ui/WindowFixture.h"

#include <QImage>

#include <functional>
#include <vector>

// A window with a built map open, for the editing commands: the textures' bytes in the map's
// image, the pop-up menu's commands chosen as a user chooses them, and pictures to feed them.
class EditingTest : public WindowTest {
protected:
    // Opens a map of Textures, each sub-mip holding the builders' pattern, and shows texture 0
    // with all four sub-mips in view.
    void OpenTextures(const std::vector<TestTexture>& Textures);
    BuiltMap Map{}; // the map OpenTextures opened, as its file holds it
    // Selects texture Index and shows it.
    void ShowTexture(int Index);

    TBspMipEntry& Texture(int Index) const;
    // The bytes of sub-mip SubMip of texture Index, as the map's image holds them.
    Bytes SubMipBytes(int Index, int SubMip) const;
    void SetSubMipBytes(int Index, int SubMip, const std::function<uint8_t(int X, int Y)>& Pixel);
    // The whole block of texture Index, header included.
    Bytes TextureBlock(int Index) const;

    // Presses the image of SubMip, as the right-click that opens the menu does first.
    void PressOn(int Number);
    // Chooses a menu item on the pressed image, through the same guard as a real click.
    void Choose(const char* Action);

    static TMessageRequest SizeQuestion();
    static TMessageRequest SampleQuestion();
    static TFileRequest SaveTextureRequest();
    // Asked after the export dialog about the file the export would replace.
    static TMessageRequest ReplaceQuestion(const QString& FileName);
    static TFileRequest LoadTextureRequest();
    void ExpectExportDialog(const std::string& Path, int FilterIndex);
    void ExpectImportDialog(const std::string& Path, int FilterIndex);

    QRgb GameColor(int Index) const;
    // An indexed picture of W x H with the game palette as its colour table.
    QImage IndexedPicture(int W, int H, const std::function<uint8_t(int X, int Y)>& Index) const;
    static QImage ColorPicture(int W, int H, const std::function<QRgb(int X, int Y)>& Color);
    // The entry of least squared RGB distance, lowest index on ties, by a plain scan.
    static uint8_t NearestByScan(QRgb Color);
};
