#include "platform/Clipboard.h"

#include "core/Exception.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool TClipboard::HasBitmap() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data != nullptr && Data->hasImage();
}

void TClipboard::SetPicture(const QImage& Picture) { QGuiApplication::clipboard()->setImage(Picture); }

QImage TClipboard::Picture() {
    QImage Picture = QGuiApplication::clipboard()->image();
    if (Picture.isNull())
        throw Exception("The clipboard holds no picture");
    return Picture;
}
