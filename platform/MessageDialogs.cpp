/*
 * Builds message requests and hands them to the modal seam, which decides how they are shown and
 * returns the answer. MessageDlg takes its caption and icon from the kind of message, while
 * ShowMessage uses the application's title and no icon.
 */
#include "platform/MessageDialogs.h"

#include "platform/Application.h"

#include <QFileInfo>

namespace {

QString CaptionOf(TMsgDlgType Type) {
    switch (Type) {
    case TMsgDlgType::Warning:
        return QStringLiteral("Warning");
    case TMsgDlgType::Error:
        return QStringLiteral("Error");
    case TMsgDlgType::Information:
        return QStringLiteral("Information");
    case TMsgDlgType::Confirmation:
        // Handled by the return after the switch; without a default label, a compiler can warn
        // when a new kind is not listed.
        break;
    }
    return QStringLiteral("Confirm");
}

TMessageIcon IconOf(TMsgDlgType Type) {
    switch (Type) {
    case TMsgDlgType::Warning:
        return TMessageIcon::Warning;
    case TMsgDlgType::Error:
        return TMessageIcon::Stop;
    case TMsgDlgType::Information:
        return TMessageIcon::Information;
    case TMsgDlgType::Confirmation:
        break;
    }
    return TMessageIcon::Question;
}

} // namespace

TModalResult MessageDlg(const QString& Text, TMsgDlgType Type, const QList<TModalResult>& Buttons) {
    return ModalSeam().AskMessage({Text, CaptionOf(Type), IconOf(Type), Buttons});
}

void ShowMessage(const QString& Text) {
    ModalSeam().AskMessage({Text, TApplication::Title(), TMessageIcon::None, {TModalResult::OK}});
}

bool MayReplaceFile(const QString& FileName) {
    const QFileInfo File(FileName);
    if (!File.exists())
        return true;
    // Only Yes allows the replacement. Closing the box answers None, as it has no Cancel button,
    // and so counts as a refusal.
    return MessageDlg(File.fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                      TMsgDlgType::Confirmation, {TModalResult::Yes, TModalResult::No}) == TModalResult::Yes;
}
