/*
 * Answers the program's modal questions with Qt's widgets. A message request becomes a box whose
 * buttons are mapped back to their results, and a file request becomes a dialog whose chosen
 * filter is turned back into a 1-based index. Both calls block until the user has answered, and
 * both take the active window as parent.
 */
#include "platform/QtModalSeam.h"

#include "platform/FileFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon QtIconOf(TMessageIcon Icon) {
    switch (Icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Stop:
        return QMessageBox::Critical;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    case TMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString ButtonCaption(TModalResult Result) {
    switch (Result) {
    case TModalResult::Yes:
        return QStringLiteral("&Yes");
    case TModalResult::No:
        return QStringLiteral("&No");
    case TModalResult::Cancel:
        return QStringLiteral("Cancel");
    case TModalResult::OK:
    case TModalResult::None:
        break;
    }
    // None has no caption of its own and reads as OK, as it also takes OK's role in RoleOf.
    return QStringLiteral("OK");
}

// The role tells Qt where to place a button; the answer itself comes from the map in AskMessage,
// not from the role.
QMessageBox::ButtonRole RoleOf(TModalResult Result) {
    switch (Result) {
    case TModalResult::Yes:
        return QMessageBox::YesRole;
    case TModalResult::No:
        return QMessageBox::NoRole;
    case TModalResult::Cancel:
        return QMessageBox::RejectRole;
    case TModalResult::OK:
    case TModalResult::None:
        break;
    }
    return QMessageBox::AcceptRole;
}

// A message box that Escape and its title bar's close button always close without pressing any of
// its buttons, so that no button counts as clicked. Qt's own would take a No button for the
// escape button, or refuse to close a box with none.
class TClosableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        // Matches the platform's cancel key; other keys keep their usual effect, such as Enter for
        // the default button.
        if (Event->matches(QKeySequence::Cancel))
            done(QDialog::Rejected);
        else
            QMessageBox::keyPressEvent(Event);
    }
    void closeEvent(QCloseEvent* Event) override {
        Event->accept();
        // Ends exec with no clicked button, which AskMessage recognises as a closed box.
        done(QDialog::Rejected);
    }
};

// Under X the file name field's completion list can stay on screen after its dialog has closed,
// holding the mouse grab, so that the user's next click is lost.
void CloseLeftoverPopups(const QFileDialog& Dialog) {
    for (const QCompleter* Completer : Dialog.findChildren<QCompleter*>())
        if (Completer->popup() != nullptr)
            Completer->popup()->hide();
    // Popups can be stacked, so closing one may bring up another; the limit of eight keeps a popup
    // that refuses to close from holding the program here.
    for (int Tries = 0; Tries < 8; ++Tries) {
        QWidget* Popup = QApplication::activePopupWidget();
        if (Popup == nullptr)
            return;
        Popup->close();
    }
}

} // namespace

TModalResult TQtModalSeam::AskMessage(const TMessageRequest& Request) {
    // Line breaks arrive as the system writes them, with carriage returns that Qt would draw.
    const QString Text = QString(Request.Text).remove(QLatin1Char('\r'));
    TClosableMessageBox Box(QtIconOf(Request.Icon), Request.Caption, Text, QMessageBox::NoButton,
                            QApplication::activeWindow());
    QMap<QAbstractButton*, TModalResult> ResultOf;
    // A request without buttons still gets an OK button, so the box can be answered.
    const QList<TModalResult> Buttons = Request.Buttons.isEmpty() ? QList{TModalResult::OK} : Request.Buttons;
    for (const TModalResult Result : Buttons) {
        QPushButton* Button = Box.addButton(ButtonCaption(Result), RoleOf(Result));
        ResultOf.insert(Button, Result);
        // The first button in the request is the one that Enter presses.
        if (Result == Buttons.first())
            Box.setDefaultButton(Button);
    }
    Box.exec();
    // A closed box has no clicked button, so the lookup falls back: Yes and No alone give None,
    // while Yes, No and Cancel give Cancel.
    return ResultOf.value(Box.clickedButton(), ClosedResultOf(Buttons));
}

std::optional<TFileAnswer> TQtModalSeam::AskFileName(const TFileRequest& Request) {
    const bool Saving = Request.Kind == TFileDialogKind::Save;
    QFileDialog Dialog(QApplication::activeWindow(), Saving ? QStringLiteral("Save As") : QStringLiteral("Open"));
    // Set before the other properties, so that they apply to Qt's own dialog, whose completers
    // CloseLeftoverPopups can find as child objects.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(Saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Request.Options.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's option is worded the other way round, hence the negation.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite, !Request.Options.OverwritePrompt);
    const QStringList NameFilters = NameFiltersOf(Request.Filter);
    Dialog.setNameFilters(NameFilters);
    // Index 2 selects the second name filter, at position 1; an index outside the list leaves the
    // dialog's own selection.
    if (Request.FilterIndex >= 1 && Request.FilterIndex <= NameFilters.size())
        Dialog.selectNameFilter(NameFilters[Request.FilterIndex - 1]);
    Dialog.setDefaultSuffix(Request.DefaultExt);
    if (!Request.History.isEmpty())
        Dialog.setHistory(Request.History);
    // A proposed name with a folder in it brings its own directory, so the remembered one serves
    // only for a bare or empty name. It must be set before selectFile, which looks a bare name up
    // in the current directory.
    if (!Request.Directory.isEmpty() && !Request.FileName.contains(QLatin1Char('/')))
        Dialog.setDirectory(Request.Directory);
    if (!Request.FileName.isEmpty())
        Dialog.selectFile(Request.FileName);
    const bool Chosen = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    // Done for a cancelled dialog too, and while the dialog still exists, since its completers go
    // with it.
    CloseLeftoverPopups(Dialog);
    if (!Chosen)
        return std::nullopt;
    // The filter is found again by its text, so of two identical filters the first one's index is
    // returned.
    return TFileAnswer{Dialog.selectedFiles().first(), FilterIndexOf(Request.Filter, Dialog.selectedNameFilter())};
}
