#include "platform/ModalSeam.h"

#include "platform/QtModalSeam.h"

namespace {

TModalSeam* InstalledSeam = nullptr;

} // namespace

TModalSeam& ModalSeam() {
    static TQtModalSeam QtSeam;
    return InstalledSeam ? *InstalledSeam : QtSeam;
}

void InstallModalSeam(TModalSeam* Seam) { InstalledSeam = Seam; }
