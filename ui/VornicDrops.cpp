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

// Asked at every move of a drag: the cheap tests come before those that ask the file system.
TfVornic::TDrop TfVornic::DropOf(const QMimeData* Data, QPoint Position) const {
    const QString FileName = DraggedFile(Data);
    if (FileName.isEmpty())
        return {};
    if (IsMapFile(FileName))
        return QFileInfo(FileName).isFile() ? TDrop{FileName, nullptr} : TDrop{};
    TSubMipImage* Target = SubMipImageAt(Position);
    if (Target == nullptr || !BspLoaded || !QFileInfo(FileName).isFile())
        return {};
    const int FileType = TextureFileType(FileName);
    return FileType == 0 ? TDrop{} : TDrop{FileName, Target, FileType};
}

// The sub-mip image in view under Position of the window.
TSubMipImage* TfVornic::SubMipImageAt(QPoint Position) const {
    for (QWidget* Under = childAt(Position); Under != nullptr; Under = Under->parentWidget())
        for (TSubMipImage* Image : SubMipImages())
            if (Under == Image && Image->isVisible())
                return Image;
    return nullptr;
}

void TfVornic::AnswerDrag(QDragMoveEvent* Event) const {
    if (DropOf(Event->mimeData(), Event->position().toPoint()).FileName.isEmpty())
        Event->ignore();
    else
        Event->acceptProposedAction();
}

void TfVornic::dragEnterEvent(QDragEnterEvent* Event) { AnswerDrag(Event); }

// A picture may be dropped on a sub-mip only, so the answer follows the cursor.
void TfVornic::dragMoveEvent(QDragMoveEvent* Event) { AnswerDrag(Event); }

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
        ImportTextureFile(Drop.FileName, Drop.FileType);
    });
}
