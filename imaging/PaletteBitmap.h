#pragma once

#include "imaging/Palette.h"

#include <QImage>

#include <cstdint>
#include <memory>

// A bitmap that may carry a palette of its own. Sized by the program it is an 8-bit indexed
// picture whose colour table is its palette, so palette-relative colour values store their
// index. A picture that came from elsewhere (a file, the clipboard) keeps its format and its own
// colours; its palette is then only what those colours are matched against.
class TPaletteBitmap {
public:
    TPaletteBitmap() = default;
    explicit TPaletteBitmap(QImage Picture);

    int Width() const { return SizeX; }
    int Height() const { return SizeY; }
    // Sizes the bitmap; its pixels are index 0 (black where there is no palette).
    void SetWidth(int NewWidth);
    void SetHeight(int NewHeight);

    // Takes NewPalette over (null for none); a bitmap sized by the program takes its colours as its
    // colour table.
    void SetPalette(std::unique_ptr<TPalette> NewPalette);
    const TPalette* Palette() const { return OwnPalette.get(); }

    // Stores Color at (X, Y): a palette-relative value stores its entry's index (or colour, in a
    // picture without a palette), any other value its RGB colour. Outside the bitmap nothing.
    void SetPixel(int X, int Y, TColor Color);
    // Row Y of an indexed bitmap, for writing indices a row at a time.
    uint8_t* IndexRow(int Y);

    const QImage& Image() const { return Picture; }

private:
    void Resize(int NewWidth, int NewHeight);
    QRgb ColorOf(TColor Color) const;

    // Kept apart from the picture: a bitmap sized one side at a time has no pixels in between.
    int SizeX = 0;
    int SizeY = 0;
    bool SizedByProgram = false;
    QImage Picture;
    std::unique_ptr<TPalette> OwnPalette;
};
