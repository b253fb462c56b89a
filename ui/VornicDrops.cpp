// Files dropped on the window: a map opens, a picture or MIP file dropped on a sub-mip is imported
// into it as Load would import it. Anything else is refused.

#include "ui/Vornic.h"

#include "platform/Application.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {

// The one local file a drag brings, or nothing.
QString DraggedFile(const QMimeData* Data) {
    if (Data == nullptr || !Data->hasUrls() || Data->urls().size() != 1 || !Data->urls().first().isLocalFile())
        return {};
    return Data->urls().first().toLocalFile();
}

bool IsMapFile(const QString& FileName) {
    return QFileInfo(FileName).suffix().compare(QStringLiteral("bsp"), Qt::CaseInsensitive) == 0;
}

} // namespace

TfVornic::TDrop TfVornic::DropOf(const QMimeData* Data, QPoint Position) const {
    const QString FileName = DraggedFile(Data);
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile())
        return {};
    if (IsMapFile(FileName))
        return {FileName, nullptr};
    TSubMipImage* Target = SubMipImageAt(Position);
    if (Target == nullptr || !BspLoaded || TextureFileType(FileName) == 0)
        return {};
    return {FileName, Target};
}

// The sub-mip image in view under Position of the window.
TSubMipImage* TfVornic::SubMipImageAt(QPoint Position) const {
    for (QWidget* Under = childAt(Position); Under != nullptr; Under = Under->parentWidget())
        for (TSubMipImage* Image : SubMipImages())
            if (Under == Image && Image->isVisible())
                return Image;
    return nullptr;
}

void TfVornic::dragEnterEvent(QDragEnterEvent* Event) {
    if (DropOf(Event->mimeData(), Event->position().toPoint()).FileName.isEmpty())
        Event->ignore();
    else
        Event->acceptProposedAction();
}

// A picture may be dropped on a sub-mip only, so the answer follows the cursor.
void TfVornic::dragMoveEvent(QDragMoveEvent* Event) {
    if (DropOf(Event->mimeData(), Event->position().toPoint()).FileName.isEmpty())
        Event->ignore();
    else
        Event->acceptProposedAction();
}

void TfVornic::dropEvent(QDropEvent* Event) {
    const TDrop Drop = DropOf(Event->mimeData(), Event->position().toPoint());
    if (Drop.FileName.isEmpty()) {
        Event->ignore();
        return;
    }
    Event->acceptProposedAction();
    TApplication::RunGuarded([&] {
        if (Drop.Target == nullptr) {
            if (MayLeaveMap())
                OpenMapNamed(Drop.FileName, TMapKinds::Any);
            return;
        }
        PopupImage = Drop.Target;
        ImportTextureFile(Drop.FileName, TextureFileType(Drop.FileName));
    });
}
