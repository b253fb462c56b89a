#include "imaging/BitmapFile.h"

#include "core/Exception.h"
#include "core/RunErrors.h"
#include "imaging/BmpDecoder.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

namespace {

constexpr int ColorTableSize = 256;

QImage::Format FormatOf(const TBmpDecoder& Decoder) {
    if (Decoder.Headers().Indexed())
        return QImage::Format_Indexed8;
    return Decoder.HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// Lengthens a colour table too short for the indices with opaque black, which is what a pixel
// past its end shows once converted; so every pixel names an entry. A table with an entry for
// every index the file's bits can hold needs no look at the pixels.
void CoverEveryIndex(QImage& Picture, uint32_t BitCount) {
    if (Picture.colorCount() >= 1 << BitCount)
        return;
    uchar Highest = 0;
    for (int Row = 0; Row < Picture.height(); ++Row) {
        const uchar* Line = Picture.constScanLine(Row);
        for (int Column = 0; Column < Picture.width(); ++Column)
            Highest = std::max(Highest, Line[Column]);
    }
    if (Highest < Picture.colorCount())
        return;
    QList<QRgb> Table = Picture.colorTable();
    Table.resize(Highest + 1, qRgb(0, 0, 0));
    Picture.setColorTable(Table);
}

// An indexed picture as 8 bits with a full table, since Qt writes a table of 16 or fewer colours
// as 4 bits; any other picture as RGB, which Qt writes as 24 bits.
QImage Writable(const QImage& Picture) {
    switch (Picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        QImage Indexed = Picture.convertToFormat(QImage::Format_Indexed8);
        if (Indexed.colorCount() != ColorTableSize) { // a new table would copy the pixels too
            QList<QRgb> Table = Indexed.colorTable();
            Table.resize(ColorTableSize, qRgb(0, 0, 0));
            Indexed.setColorTable(Table);
        }
        return Indexed;
    }
    default:
        return Picture.convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace

QByteArray TBitmapFile::Encode(const QImage& Picture) {
    if (Picture.isNull())
        throw Exception("Cannot save an empty picture as BMP.");
    const QImage Writing = Writable(Picture);
    QByteArray Bytes;
    Bytes.reserve(Writing.sizeInBytes() + 2048); // the pixels, the headers and a colour table
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "bmp");
    if (!Writer.write(Writing))
        throw Exception("Cannot save the picture as BMP: " + Writer.errorString().toStdString());
    return Bytes;
}

QImage TBitmapFile::Decode(const QByteArray& Bytes) {
    const TBmpDecoder Decoder(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size()));
    const TBmpHeaders& Headers = Decoder.Headers();
    QImage Picture(Headers.Width(), Headers.Height(), FormatOf(Decoder));
    if (Picture.isNull())
        throw EOutOfMemory();
    Decoder.DecodeInto(Picture.bits(), static_cast<size_t>(Picture.bytesPerLine()));
    if (Headers.Indexed()) {
        Picture.setColorTable(QList<QRgb>(Headers.Colors().begin(), Headers.Colors().end()));
        CoverEveryIndex(Picture, Headers.BitCount());
    }
    return Picture;
}
