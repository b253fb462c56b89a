#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>
#include <string_view>

// The picture files textures go out as and come back from.
enum class TPictureFormat { Png, Bmp, Tga };

class TPictureFile {
public:
    // "png", "bmp", "tga".
    static std::string Extension(TPictureFormat Format);
    // The format of a file name's extension, in any case of its letters; none for another.
    static std::optional<TPictureFormat> FormatOfFileName(std::string_view FileName);

    // An indexed picture keeps its indices and colour table: PNG as 8 bits per pixel with a
    // palette, BMP and TGA as 8-bit colour-mapped files.
    static QByteArray Encode(const QImage& Picture, TPictureFormat Format);
    // BMP through TBitmapFile, TGA through TTargaFile, PNG through Qt's reader: an indexed PNG
    // gives an Indexed8 picture with its palette. Bytes that are no such picture raise an error
    // that says why: the BMP and TGA readers' own texts, "Not a valid PNG file: ..." for PNG, and
    // "The picture is too large to load (W x H pixels)" for one Qt's reader will not decode.
    static QImage Decode(const QByteArray& Bytes, TPictureFormat Format);
    // A picture of any format Qt's readers know, told by its bytes; the error says why not.
    static QImage DecodeAny(const QByteArray& Bytes);

    // The picture file FileName, read whole (the input/output errors of a file that cannot be
    // read, a named pipe or a device refused) and decoded as Format, or as any picture without.
    static QImage Load(const std::string& FileName, std::optional<TPictureFormat> Format);
    // Replaces FileName safely with Picture encoded as Format.
    static void Save(const std::string& FileName, const QImage& Picture, TPictureFormat Format);
};
