/*
 * Moves pictures between files, bytes and QImage. Load reads the whole file and hands its bytes to
 * Decode when a format is given, else to DecodeAny; Save runs Encode and writes the result. BMP
 * and TGA go to their own codecs, while PNG and pictures of unnamed format go through Qt and share
 * one reading step, which checks the stated size before decoding and turns failures into
 * exceptions.
 */
#include "imaging/PictureFile.h"

#include "bsp/TextureNames.h"
#include "core/Exception.h"
#include "core/InputFile.h"
#include "core/SafeFileWriter.h"
#include "imaging/BitmapFile.h"
#include "imaging/DecodingLimit.h"
#include "imaging/PictureLibraryMessages.h"
#include "imaging/TargaFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace {

QByteArray encodePng(const QImage& Picture) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "png");
    if (!Writer.write(Picture))
        throw Exception("Cannot save the picture as PNG: " + Writer.errorString().toStdString());
    return Bytes;
}

// Reads the picture Reader reads, refusing first, by the size its header states, one too large for
// Qt's readers to decode; any other failure is Refusal and the reader's reason.
QImage readWithinDecodingLimit(QImageReader& Reader, const std::string& Refusal) {
    (void)TakePictureLibraryMessage(); // what an earlier read left
    // A reader that cannot tell the size from the header gives an invalid QSize, and the picture
    // then goes on to be read without this check.
    if (const QSize Stated = Reader.size(); Stated.isValid() && BeyondDecodingLimit(Stated))
        throw Exception("The picture is too large to load (" + PixelSizeText(Stated) + ")");
    QImage Picture = Reader.read();
    if (!Picture.isNull())
        return Picture;
    // libpng says what is wrong with a PNG file; Qt's own text only that it could not be read.
    const std::string Said = TakePictureLibraryMessage();
    throw Exception(Refusal + (Said.empty() ? Reader.errorString().toStdString() : Said));
}

QImage decodePng(const QByteArray& Bytes) {
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, "png");
    // Qt would otherwise be free to go by the content and accept another format's bytes as the PNG
    // asked for.
    Reader.setAutoDetectImageFormat(false);
    return readWithinDecodingLimit(Reader, "Not a valid PNG file: ");
}

} // namespace

std::string TPictureFile::Extension(TPictureFormat Format) {
    switch (Format) {
    case TPictureFormat::Bmp:
        return "bmp";
    case TPictureFormat::Tga:
        return "tga";
    case TPictureFormat::Png:
        break;
    }
    return "png";
}

std::optional<TPictureFormat> TPictureFile::FormatOfFileName(std::string_view FileName) {
    // The last dot counts: "wall.old.PNG" gives Png. A dot in a directory name alone gives no
    // format, since "maps.v2/wall" leaves the suffix "v2/wall", which matches none.
    const size_t Dot = FileName.rfind('.');
    if (Dot == std::string_view::npos)
        return std::nullopt;
    const std::string Suffix = LowerCase(FileName.substr(Dot + 1));
    for (const TPictureFormat Format : {TPictureFormat::Png, TPictureFormat::Bmp, TPictureFormat::Tga})
        if (Suffix == Extension(Format))
            return Format;
    return std::nullopt;
}

QByteArray TPictureFile::Encode(const QImage& Picture, TPictureFormat Format) {
    switch (Format) {
    case TPictureFormat::Bmp:
        return TBitmapFile::Encode(Picture);
    case TPictureFormat::Tga:
        return TTargaFile::Encode(Picture);
    case TPictureFormat::Png:
        break;
    }
    return encodePng(Picture);
}

QImage TPictureFile::Decode(const QByteArray& Bytes, TPictureFormat Format) {
    switch (Format) {
    case TPictureFormat::Bmp:
        return TBitmapFile::Decode(Bytes);
    case TPictureFormat::Tga:
        return TTargaFile::Decode(Bytes);
    case TPictureFormat::Png:
        break;
    }
    return decodePng(Bytes);
}

QImage TPictureFile::DecodeAny(const QByteArray& Bytes) {
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    return readWithinDecodingLimit(Reader, "Not a picture this program reads: ");
}

QImage TPictureFile::Load(const std::string& FileName, std::optional<TPictureFormat> Format) {
    TInputFile File(FileName);
    const TMemoryBlock Block = File.ReadWhole();
    // fromRawData copies nothing, so Block must stay alive as long as Bytes is used; declared
    // first, it is destroyed last.
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Block.Address()), Block.Size());
    return Format ? Decode(Bytes, *Format) : DecodeAny(Bytes);
}

void TPictureFile::Save(const std::string& FileName, const QImage& Picture, TPictureFormat Format) {
    // Encoded before the file is touched, so a picture that cannot be encoded raises its error
    // while FileName is still as it was.
    const QByteArray Bytes = Encode(Picture, Format);
    WriteFileSafely(FileName, {reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size())});
}
