// The texture sheet: opening it, what it is shown, and how it follows the map and the selection.

#include "ui/Vornic.h"

#include "platform/Application.h"
#include "ui/TextureSheetWindow.h"
#include "ui_Vornic.h"

#include <QAction>
#include <QFileInfo>
#include <QUndoStack>

void TfVornic::ActionSheetExecute(QObject*) {
    if (Sheet == nullptr) {
        Sheet = new TTextureSheetWindow(this, [this] { return SheetMap(); });
        Sheet->SetFullBrights(HighlightFullBrights1->isChecked());
        ConnectSheet();
    }
    Sheet->show();
    Sheet->FollowSelection(Form->MipNames->ItemIndex());
    Sheet->raise();
    Sheet->activateWindow();
}

TSheetMap TfVornic::SheetMap() const {
    TSheetMap Map;
    if (!BspLoaded)
        return Map;
    Map.FileName = QFileInfo(MapPath).fileName();
    BspFile->GiveMemLocation(Map.Image);
    Map.Listed.assign(MipHeader->Offsets.begin(), MipHeader->Offsets.begin() + MipHeader->NumTex);
    Map.MapPalette = MapPalette;
    return Map;
}

// As the preview, the calls hold the sheet alone, once the handler that made the change is done:
// the window's own controls may signal while it is being taken apart. The sheet reads the map again
// after every change of the list's items (a map opened or closed), of the undo stack and of the
// caption (the map saved under another name).
void TfVornic::ConnectSheet() {
    const auto FollowMapLater = [Shown = Sheet] {
        QMetaObject::invokeMethod(
            Shown, [Shown] { Shown->FollowMap(); }, Qt::QueuedConnection);
    };
    connect(Form->MipNames->model(), &QAbstractItemModel::modelReset, Sheet, FollowMapLater);
    connect(UndoStack, &QUndoStack::indexChanged, Sheet, FollowMapLater);
    connect(this, &QWidget::windowTitleChanged, Sheet, FollowMapLater); // saved under another name
    connect(Form->MipNames->selectionModel(), &QItemSelectionModel::currentChanged, Sheet,
            [Shown = Sheet](const QModelIndex& Current) {
                QMetaObject::invokeMethod(
                    Shown, [Shown, Row = Current.row()] { Shown->FollowSelection(Row); }, Qt::QueuedConnection);
            });
    connect(HighlightFullBrights1, &QAction::toggled, Sheet, &TTextureSheetWindow::SetFullBrights);
    connect(Sheet, &TTextureSheetWindow::Picked, this,
            [this](int Index) { TApplication::RunGuarded([&] { TextureSheetClick(Sheet, Index); }); });
    connect(Sheet, &TTextureSheetWindow::Opened, this,
            [this](int Index) { TApplication::RunGuarded([&] { TextureSheetDblClick(Sheet, Index); }); });
}

// As a click in the list: the slider moves, and the list follows since the sender is no list.
void TfVornic::TextureSheetClick(QObject* Sender, int Index) {
    Form->TrackBar1->SetPosition(Index);
    TrackBar1Change(Sender);
}

void TfVornic::TextureSheetDblClick(QObject* Sender, int Index) {
    TextureSheetClick(Sender, Index);
    ActionPreviewExecute(Sender);
}
