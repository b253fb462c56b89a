#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every modal question of the program passes through one seam: the program answers through Qt's
// dialogs, tests install a scripted stand-in that checks what is asked and gives the answer.

enum class TMessageIcon { None, Information, Warning, Stop, Question };

enum class TModalResult { None, OK, Cancel, Yes, No };

struct TMessageRequest {
    QString Text;
    QString Caption;
    TMessageIcon Icon = TMessageIcon::None;
    QList<TModalResult> Buttons; // in the order they are shown; each button answers its result
};

enum class TFileDialogKind { Open, Save };

struct TFileDialogOptions {
    bool HideReadOnly = false;
    bool PathMustExist = false;
    bool FileMustExist = false;
    bool OverwritePrompt = false; // ask before an existing file is replaced

    bool operator==(const TFileDialogOptions&) const = default;
};

struct TFileRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    QString Filter;      // display text and pattern pairs separated by '|'
    int FilterIndex = 1; // 1-based
    QString FileName;    // the name last chosen, proposed again
    QString DefaultExt;  // appended to a name typed without an extension
    TFileDialogOptions Options;
    QString Directory = {};   // where the dialog starts when it proposes no file name of its own
    QStringList History = {}; // paths the dialog offers to go back to
};

struct TFileAnswer {
    QString FileName;
    int FilterIndex = 1;
};

class TModalSeam {
public:
    virtual ~TModalSeam() = default;

    // The button the user pressed; ClosedResultOf its buttons when the box was closed with
    // Escape or its title bar.
    virtual TModalResult AskMessage(const TMessageRequest& Request) = 0;
    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<TFileAnswer> AskFileName(const TFileRequest& Request) = 0;
};

// What closing a box without pressing a button answers: Cancel where it has a Cancel button, and
// None otherwise, which the program's questions take as neither Yes nor No.
TModalResult ClosedResultOf(const QList<TModalResult>& Buttons);

// The seam in use: the one installed, or Qt's dialogs when none is.
TModalSeam& ModalSeam();
// Installs Seam (not owned) for every later question; null goes back to Qt's dialogs.
void InstallModalSeam(TModalSeam* Seam);
