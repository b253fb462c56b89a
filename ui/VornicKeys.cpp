// The keyboard: an action of the window for each command a key reaches, with the platform's
// standard key sequences (F2, which renames in place, is the list's own), and the zoom by Ctrl
// and the wheel. The images' pop-up menu's items have no keys; only the preview and the texture
// sheet, items of it, are also actions of the window here (F5, F6).

#include "ui/Vornic.h"

#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/SubMipImage.h"
#include "ui_Vornic.h"

#include <QAction>
#include <QWheelEvent>

namespace {

// Every binding the platform has for each standard key, then the others, each once: a key bound
// twice to one action would be ambiguous and do nothing.
QList<QKeySequence> KeysOf(std::initializer_list<QKeySequence::StandardKey> Standard,
                           std::initializer_list<QKeySequence> Others = {}) {
    QList<QKeySequence> Keys;
    for (const QKeySequence::StandardKey Key : Standard)
        Keys.append(QKeySequence::keyBindings(Key));
    Keys.append(QList<QKeySequence>(Others));
    QList<QKeySequence> Once;
    for (const QKeySequence& Key : Keys)
        if (!Key.isEmpty() && !Once.contains(Key))
            Once.append(Key);
    return Once;
}

} // namespace

QAction* TfVornic::AddKeyAction(const char* Name, const QList<QKeySequence>& Sequences,
                                void (TfVornic::*Handler)(QObject*), QWidget* Owner) {
    auto* Action = new QAction(this);
    Action->setObjectName(QString::fromLatin1(Name));
    Action->setShortcuts(Sequences);
    Action->setShortcutContext(Owner == nullptr ? Qt::WindowShortcut : Qt::WidgetShortcut);
    (Owner == nullptr ? this : Owner)->addAction(Action);
    connect(Action, &QAction::triggered, this,
            [this, Action, Handler] { TApplication::RunGuarded([&] { (this->*Handler)(Action); }); });
    return Action;
}

void TfVornic::BuildKeyActions() {
    const QKeySequence CtrlShiftS(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const QKeySequence CtrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    AddKeyAction("ActionOpen", KeysOf({QKeySequence::Open}), &TfVornic::btLoadClick);
    Keys.Save = AddKeyAction("ActionSave", KeysOf({QKeySequence::Save}), &TfVornic::ActionSaveExecute);
    Keys.SaveAs = AddKeyAction("ActionSaveAs", KeysOf({QKeySequence::SaveAs}, {CtrlShiftS}), &TfVornic::btSaveClick);
    AddKeyAction("ActionQuit", KeysOf({QKeySequence::Quit}, {QKeySequence(Qt::CTRL | Qt::Key_Q)}),
                 &TfVornic::ActionQuitExecute);
    Keys.Undo = AddKeyAction("ActionUndo", KeysOf({QKeySequence::Undo}), &TfVornic::ActionUndoExecute);
    Keys.Redo =
        AddKeyAction("ActionRedo", KeysOf({QKeySequence::Redo}, {CtrlShiftZ, QKeySequence(Qt::CTRL | Qt::Key_Y)}),
                     &TfVornic::ActionRedoExecute);
    Keys.Copy = AddKeyAction("ActionCopy", KeysOf({QKeySequence::Copy}), &TfVornic::ActionCopyExecute);
    Keys.Paste = AddKeyAction("ActionPaste", KeysOf({QKeySequence::Paste}), &TfVornic::ActionPasteExecute);
    AddKeyAction("ActionZoomIn", KeysOf({QKeySequence::ZoomIn}, {QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
                 &TfVornic::ActionZoomInExecute);
    AddKeyAction("ActionZoomOut", KeysOf({QKeySequence::ZoomOut}), &TfVornic::ActionZoomOutExecute);
    Keys.PreviousTexture =
        AddKeyAction("ActionPreviousTexture", {QKeySequence(Qt::Key_PageUp)}, &TfVornic::ActionPreviousTextureExecute);
    Keys.NextTexture =
        AddKeyAction("ActionNextTexture", {QKeySequence(Qt::Key_PageDown)}, &TfVornic::ActionNextTextureExecute);
    AddKeyAction("ActionPreview", {QKeySequence(Qt::Key_F5)}, &TfVornic::ActionPreviewExecute);
    Keys.Sheet = AddKeyAction("ActionSheet", {QKeySequence(Qt::Key_F6)}, &TfVornic::ActionSheetExecute);
    Keys.Rename = AddKeyAction("ActionRename", {QKeySequence(Qt::Key_F2)}, &TfVornic::Rename1Click, Form->MipNames);
    Form->ScrollBox1->viewport()->installEventFilter(this);
}

// Copy and Paste act on the sub-mip last pressed, sub-mip 1 before any was.
void TfVornic::ActionCopyExecute(QObject*) { TClipboard::SetPicture(ClickedImage()->Picture()); }

void TfVornic::ActionPasteExecute(QObject* Sender) { Paste1Click(Sender); }

// Through the close event, so the unsaved-changes question comes as for the title bar.
void TfVornic::ActionQuitExecute(QObject*) { close(); }

void TfVornic::StepZoom(TUpDown::TButton Button) { Form->ZoomLevel->Step(Button); }

void TfVornic::ActionZoomInExecute(QObject*) { StepZoom(TUpDown::TButton::Up); }

void TfVornic::ActionZoomOutExecute(QObject*) { StepZoom(TUpDown::TButton::Down); }

// As a step of the slider by the user, so the list and the images follow as they do for one.
void TfVornic::ActionPreviousTextureExecute(QObject*) {
    Form->TrackBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TfVornic::ActionNextTextureExecute(QObject*) {
    Form->TrackBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

bool TfVornic::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::Wheel || !(static_cast<QWheelEvent*>(Event)->modifiers() & Qt::ControlModifier))
        return QWidget::eventFilter(Watched, Event);
    const int Turn = static_cast<QWheelEvent*>(Event)->angleDelta().y();
    if (Turn != 0)
        StepZoom(Turn > 0 ? TUpDown::TButton::Up : TUpDown::TButton::Down);
    return true;
}
