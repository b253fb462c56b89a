/*
 * Turns a picture's colour table into the flat red, green, blue array that a palette file would
 * give. The picture is decoded first, by its name's extension or else by its content, and the
 * table's size is checked before any entry is read.
 */
#include "imaging/PalettePicture.h"

#include "core/Exception.h"
#include "imaging/PictureFile.h"

TPaletteFile::TColors ReadPalettePicture(const std::string& Path) {
    const QImage Picture = TPictureFile::Load(Path, TPictureFile::FormatOfFileName(Path));
    if (Picture.colorCount() != 256)
        throw Exception("Not a palette: neither a palette file nor a picture with a table of 256 colours (" +
                        (Picture.colorCount() == 0 ? std::string("it has none")
                                                   : "it has " + std::to_string(Picture.colorCount())) +
                        ")");
    TPaletteFile::TColors Colors{};
    for (int Index = 0; Index < 256; ++Index) {
        const QRgb Color = Picture.color(Index);
        // Entry 2, say, fills bytes 6, 7 and 8; its alpha is dropped.
        Colors[static_cast<size_t>(3 * Index)] = static_cast<uint8_t>(qRed(Color));
        Colors[static_cast<size_t>(3 * Index + 1)] = static_cast<uint8_t>(qGreen(Color));
        Colors[static_cast<size_t>(3 * Index + 2)] = static_cast<uint8_t>(qBlue(Color));
    }
    return Colors;
}
