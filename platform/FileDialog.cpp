/*
 * Asks for a file name through ModalSeam and keeps the answer in the dialog object, where the next
 * Execute finds it as its proposal.
 */
#include "platform/FileDialog.h"

#include <QFileInfo>

#include <utility>

TFileDialog::TFileDialog(TFileDialogKind DialogKind, QString FilterText, QString Extension,
                         TFileDialogOptions DialogOptions, std::optional<TSettings::TFolder> RememberedFolder)
    : Kind(DialogKind), Filter(std::move(FilterText)), DefaultExt(std::move(Extension)), Options(DialogOptions),
      Folder(RememberedFolder) {}

QString TFileDialog::StartingFolder() const {
    if (!StartFolder.isEmpty())
        return StartFolder;
    return Folder ? TSettings::Folder(*Folder) : QString();
}

bool TFileDialog::Execute() {
    const std::optional<TFileAnswer> Answer =
        ModalSeam().AskFileName({Kind, Filter, FilterIndex, FileName, DefaultExt, Options, StartingFolder(), History});
    // Cancelling leaves the file name, the filter and the remembered folder as they were.
    if (!Answer)
        return false;
    FileName = Answer->FileName;
    FilterIndex = Answer->FilterIndex;
    // Choosing /maps/a.bsp stores /maps, even when StartFolder decided where the dialog opened.
    if (Folder)
        TSettings::SetFolder(*Folder, QFileInfo(FileName).absolutePath());
    return true;
}
