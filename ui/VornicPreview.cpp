// The preview window: opening it, what it is shown, and how it follows the selection.

#include "ui/Vornic.h"

#include "bsp/MapTextures.h"
#include "core/Exception.h"
#include "ui/TexturePreview.h"
#include "ui_Vornic.h"

#include <QUndoStack>

void TfVornic::ActionPreviewExecute(QObject*) {
    if (Preview == nullptr) {
        Preview = new TTexturePreview(this, [this] { return PreviewTexture(); });
        ConnectPreview();
    }
    Preview->FollowSelection();
    Preview->show();
    Preview->raise();
    Preview->activateWindow();
}

// The calls hold the preview alone, not the window: the window's own controls may signal while it
// is being taken apart.
void TfVornic::ConnectPreview() {
    const auto Later = [Shown = Preview] {
        QMetaObject::invokeMethod(
            Shown, [Shown] { Shown->FollowSelection(); }, Qt::QueuedConnection);
    };
    connect(Form->MipNames->selectionModel(), &QItemSelectionModel::currentChanged, Preview, Later);
    connect(Form->MipNames->model(), &QAbstractItemModel::modelReset, Preview, Later);
    connect(Form->MipNames->model(), &QAbstractItemModel::rowsInserted, Preview, Later);
    connect(Form->MipNames->model(), &QAbstractItemModel::rowsRemoved, Preview, Later);
    connect(UndoStack, &QUndoStack::indexChanged, Preview, Later);
}

// Through the command line's reading of the texture lump, so that the animations are sequenced
// over the directory in its own order, as render and check sequence them.
TPreviewTexture TfVornic::PreviewTexture() const {
    if (!BspLoaded)
        return {QString(), std::nullopt, QStringLiteral("No map is open.")};
    const uint8_t Index = CurrentIndex();
    TPreviewTexture Shown;
    try {
        const TBspMipEntry& Entry = MipHeader->GetEntry(Index);
        Shown.Name = QString::fromLatin1(Entry.NameText());
        MipHeader->CheckInsideImage(Index);
        TBspMemLocation Image;
        BspFile->GiveMemLocation(Image);
        const TMapTextures Textures(Image);
        const TTextureLump& Lump = Textures.Lump();
        const auto& Slots = Lump.Slots();
        const auto Found = std::find_if(Slots.begin(), Slots.end(), [&](const TTextureSlot& Slot) {
            return Slot.Embedded() && Slot.HeaderInside && Slot.Entry.Address == Entry.Address;
        });
        if (Found == Slots.end())
            throw Exception("The texture is not in the map's texture lump, so it cannot be previewed");
        const TTextureAnimations Animations = TTextureAnimations::Of(Lump);
        Shown.Subject = RenderSubjectOf(Lump, Animations, static_cast<size_t>(Found - Slots.begin()), MapPalette);
    } catch (const Exception& Error) {
        Shown.Problem = QString::fromStdString(Error.Message());
    }
    return Shown;
}
