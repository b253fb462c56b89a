#include "platform/Clipboard.h"

#include "core/Exception.h"
#include "imaging/DecodingLimit.h"
#include "imaging/PictureFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <optional>

namespace {

// The size a picture on the clipboard says it has, from the header of the first of its formats
// that tells one, without decoding it.
std::optional<QSize> StatedPictureSize(const QMimeData& Data) {
    for (const QString& Format : Data.formats()) {
        if (!Format.startsWith(QStringLiteral("image/")))
            continue;
        QByteArray Bytes = Data.data(Format);
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::ReadOnly);
        QImageReader Reader(&Buffer);
        if (const QSize Size = Reader.size(); Size.isValid())
            return Size;
    }
    return std::nullopt;
}

} // namespace

bool TClipboard::HasBitmap() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data != nullptr && Data->hasImage();
}

// The picture, and as PNG bytes of its own that keep an indexed picture's colour table: a program
// that takes PNG gets the indices, not colours a conversion chose.
void TClipboard::SetPicture(const QImage& Picture) {
    auto* Data = new QMimeData;
    Data->setImageData(Picture);
    Data->setData(QStringLiteral("image/png"), TPictureFile::Encode(Picture, TPictureFormat::Png));
    QGuiApplication::clipboard()->setMimeData(Data);
}

QImage TClipboard::Picture() {
    QImage Picture = QGuiApplication::clipboard()->image();
    if (!Picture.isNull())
        return Picture;
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (const std::optional<QSize> Size = Data ? StatedPictureSize(*Data) : std::nullopt;
        Size && BeyondDecodingLimit(*Size))
        throw Exception("The clipboard's picture is too large to paste (" + PixelSizeText(*Size) + ")");
    throw Exception("The clipboard holds no picture");
}
