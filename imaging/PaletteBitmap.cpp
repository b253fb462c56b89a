/*
 * Keeps a picture, its size and an optional palette in step. Resizing replaces the picture with a
 * blank indexed one coloured from the palette, and a palette set later recolours such a picture
 * without changing its indices. Pixel writes store an index where they can.
 */
#include "imaging/PaletteBitmap.h"

#include "core/RunErrors.h"

#include <utility>

// Members initialise in declaration order, so the sides must stay declared ahead of Picture: they
// are read before the move empties the argument.
TPaletteBitmap::TPaletteBitmap(QImage FromPicture)
    : SizeX(FromPicture.width()), SizeY(FromPicture.height()), Picture(std::move(FromPicture)) {}

void TPaletteBitmap::SetWidth(int NewWidth) { Resize(NewWidth, Height()); }

void TPaletteBitmap::SetHeight(int NewHeight) { Resize(Width(), NewHeight); }

void TPaletteBitmap::Resize(int NewWidth, int NewHeight) {
    SizeX = NewWidth;
    SizeY = NewHeight;
    SizedByProgram = true;
    // The sizes are kept even without a picture: on a new bitmap SetWidth(64) leaves it null, then
    // SetHeight(32) makes it 64 x 32.
    if (NewWidth <= 0 || NewHeight <= 0) {
        Picture = QImage();
        return;
    }
    QImage Resized(NewWidth, NewHeight, QImage::Format_Indexed8);
    if (Resized.isNull())
        throw EOutOfMemory();
    Resized.setColorTable(OwnPalette ? OwnPalette->Colors() : QVector<QRgb>{qRgb(0, 0, 0)});
    Resized.fill(0);
    Picture = std::move(Resized);
}

void TPaletteBitmap::SetPalette(std::unique_ptr<TPalette> NewPalette) {
    OwnPalette = std::move(NewPalette);
    if (SizedByProgram && Picture.format() == QImage::Format_Indexed8)
        Picture.setColorTable(OwnPalette ? OwnPalette->Colors() : QVector<QRgb>{qRgb(0, 0, 0)});
}

void TPaletteBitmap::SetPixel(int X, int Y, TColor Color) {
    if (!Picture.valid(X, Y))
        return;
    if (Picture.format() == QImage::Format_Indexed8 && IsPaletteRelative(Color) &&
        PaletteIndexOf(Color) < Picture.colorCount()) {
        Picture.setPixel(X, Y, static_cast<uint>(PaletteIndexOf(Color)));
        return;
    }
    // An RGB colour or an index past the colour table turns the whole picture to RGB, and later
    // writes then store colours.
    if (Picture.format() == QImage::Format_Indexed8)
        Picture = Picture.convertToFormat(QImage::Format_RGB32);
    Picture.setPixel(X, Y, ColorOf(Color));
}

QRgb TPaletteBitmap::ColorOf(TColor Color) const {
    if (IsPaletteRelative(Color)) {
        const int Index = PaletteIndexOf(Color);
        return OwnPalette && Index < OwnPalette->Count() ? OwnPalette->Entry(Index) : qRgb(0, 0, 0);
    }
    // Red is the low byte here: 0x00FF8000 gives red 0, green 128, blue 255.
    return qRgb(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                static_cast<int>((Color >> 16) & 0xFF));
}

uint8_t* TPaletteBitmap::IndexRow(int Y) {
    Q_ASSERT(Picture.format() == QImage::Format_Indexed8);
    return Picture.scanLine(Y);
}
