#pragma once

#include "imaging/SheetTexture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

class QPainter;

// How the cells of a texture sheet are drawn: the side of each cell's picture area, the font of
// its lines, and whether full-bright texels are outlined.
struct TSheetStyle {
    int32_t Cell = 128;
    QFont Font;
    bool FullBrights = false;
};

// The file the sheet's font comes from, where Debian's fonts-dejavu-core installs it: the same
// font on every machine, so a sheet comes out the same everywhere.
inline constexpr const char* SheetFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font of FontFile at the sheet's size, unhinted and without fallback to other fonts, so that
// its glyphs do not depend on the machine's font settings. Needs the application object of Qt
// Gui. Raises an error that names the file when it is missing or holds no font Qt reads.
QFont LoadSheetFont(const QString& FontFile);
// LoadSheetFont of SheetFontFile, loaded once.
QFont SheetFont();

// The colour behind every cell, and so of a sheet's empty places.
inline constexpr QRgb SheetBackground = 0xFF202020;

// The pixels one cell takes: its picture area, the three lines under it and a margin round them,
// at least wide enough for a name of 16 letters however small the picture area.
QSize SheetCellSize(const TSheetStyle& Style);

// The picture of a texture whose texels can be read, as a cell of Cell pixels shows it (see
// TSheetScale): in the colours of its palette, a "{" texture's index 255 transparent.
QImage SheetCellPicture(const TSheetTexture& Texture, int32_t Cell);

// Draws the cell of Texture with its top left at TopLeft: its background; the picture centred in
// its area, over the checkerboard where it has holes, its full-bright texels outlined (TexelGlows,
// as the window's option outlines them) when Style asks; an empty frame for a slot of -1, the
// problem's text for a texture that cannot be drawn; and under it the lines of SheetCellTextOf,
// centred, a line too long for the cell cut short with an ellipsis. The command line's sheet and
// the window's draw every cell through this; any thread may draw, each on a picture of its own.
void DrawSheetCell(QPainter& Painter, QPoint TopLeft, const TSheetTexture& Texture, const TSheetStyle& Style);
