#pragma once

#include "platform/ModalSeam.h"

// The seam as the program uses it: QMessageBox and the non-native QFileDialog, modal to the
// active window.
class TQtModalSeam : public TModalSeam {
public:
    TModalResult AskMessage(const TMessageRequest& Request) override;
    std::optional<TFileAnswer> AskFileName(const TFileRequest& Request) override;
};
