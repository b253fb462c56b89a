#pragma once

#include "platform/ModalSeam.h"
#include "platform/Settings.h"

#include <QString>

#include <optional>

// A file dialog that remembers what was chosen in it: Execute proposes the last file name and
// filter again, and on OK keeps the new ones. Unless the name it proposes leads elsewhere, it
// starts in StartFolder, or without one, with a folder kind, in the folder that dialogs of that
// kind last used, from one run of the program to the next.
class TFileDialog {
public:
    TFileDialog(TFileDialogKind Kind, QString Filter, QString DefaultExt, TFileDialogOptions Options,
                std::optional<TSettings::TFolder> Folder = std::nullopt);

    // True when the user chose a file; FileName and FilterIndex then hold the choice.
    bool Execute();

    QString FileName;
    int FilterIndex = 1; // 1-based, as the filter string counts its pairs
    QStringList History;
    QString StartFolder; // empty: the folder kind's
    const TFileDialogKind Kind;
    const QString Filter;
    const QString DefaultExt;
    const TFileDialogOptions Options;
    const std::optional<TSettings::TFolder> Folder;

private:
    QString StartingFolder() const;
};
