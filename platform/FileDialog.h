#pragma once

#include "platform/ModalSeam.h"

#include <QString>

// A file dialog that remembers what was chosen in it: Execute proposes the last file name and
// filter again, and on OK keeps the new ones.
class TFileDialog {
public:
    TFileDialog(TFileDialogKind Kind, QString Filter, QString DefaultExt, TFileDialogOptions Options);

    // True when the user chose a file; FileName and FilterIndex then hold the choice.
    bool Execute();

    QString FileName;
    int FilterIndex = 1; // 1-based, as the filter string counts its pairs
    const TFileDialogKind Kind;
    const QString Filter;
    const QString DefaultExt;
    const TFileDialogOptions Options;
};
