/*
 * Decides who answers the program's questions: the installed seam, or else Qt's dialogs.
 */
#include "platform/ModalSeam.h"

#include "platform/QtModalSeam.h"

namespace {

// An installed seam must stay alive until another one, or null, is installed in its place.
TModalSeam* InstalledSeam = nullptr;

} // namespace

TModalResult ClosedResultOf(const QList<TModalResult>& Buttons) {
    return Buttons.contains(TModalResult::Cancel) ? TModalResult::Cancel : TModalResult::None;
}

TModalSeam& ModalSeam() {
    static TQtModalSeam QtSeam;
    return InstalledSeam ? *InstalledSeam : QtSeam;
}

void InstallModalSeam(TModalSeam* Seam) { InstalledSeam = Seam; }
