#pragma once

#include "platform/ModalSeam.h"

#include <QList>
#include <QString>

// Message boxes of the kinds the window asks with. Each kind brings its caption and icon:
// Warning "Warning", Error "Error" (stop icon), Information "Information", Confirmation "Confirm"
// (question mark). Buttons read "&Yes", "&No", "OK" and "Cancel".
enum class TMsgDlgType { Warning, Error, Information, Confirmation };

TModalResult MessageDlg(const QString& Text, TMsgDlgType Type, const QList<TModalResult>& Buttons);
// A plain notice: the application's title as caption, no icon, one OK button.
void ShowMessage(const QString& Text);
// True when FileName does not exist or the user answers Yes to replacing it.
bool MayReplaceFile(const QString& FileName);
