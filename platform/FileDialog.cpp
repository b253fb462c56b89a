#include "platform/FileDialog.h"

#include <utility>

TFileDialog::TFileDialog(TFileDialogKind DialogKind, QString FilterText, QString Extension,
                         TFileDialogOptions DialogOptions)
    : Kind(DialogKind), Filter(std::move(FilterText)), DefaultExt(std::move(Extension)), Options(DialogOptions) {}

bool TFileDialog::Execute() {
    const std::optional<TFileAnswer> Answer =
        ModalSeam().AskFileName({Kind, Filter, FilterIndex, FileName, DefaultExt, Options});
    if (!Answer)
        return false;
    FileName = Answer->FileName;
    FilterIndex = Answer->FilterIndex;
    return true;
}
