// Copying a sub-mip to the system clipboard and pasting a picture from it.

#include "ui/Vornic.h"

#include "imaging/PaletteBitmap.h"
#include "platform/Clipboard.h"
#include "platform/SubMipImage.h"

void TfVornic::Copy1Click(QObject*) {
    if (PopupImage == nullptr)
        return;
    TClipboard::SetPicture(PopupImage->Picture());
}

void TfVornic::Paste1Click(QObject*) {
    auto Bitmap = std::make_unique<TPaletteBitmap>(TClipboard::Picture());
    TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    EditTexture(QStringLiteral("Paste"),
                [&] { ConvertBitMapToSubMip(std::move(Bitmap), ClickedImage(), ClickedSubMip(), Entry); });
}
