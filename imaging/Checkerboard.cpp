/*
 * Paints a 16 x 16 tile, its top-left and bottom-right squares the darker grey, and returns one
 * shared brush that repeats it.
 */
#include "imaging/Checkerboard.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int CheckerSquare = 8; // pixels

} // namespace

const QBrush& CheckerBrush() {
    // A local static is initialised once, even when several threads make the first call together.
    static const QBrush Brush = [] {
        QImage Tile(2 * CheckerSquare, 2 * CheckerSquare, QImage::Format_RGB32);
        Tile.fill(QColor(0xCC, 0xCC, 0xCC));
        QPainter Painter(&Tile);
        Painter.fillRect(0, 0, CheckerSquare, CheckerSquare, QColor(0x88, 0x88, 0x88));
        Painter.fillRect(CheckerSquare, CheckerSquare, CheckerSquare, CheckerSquare, QColor(0x88, 0x88, 0x88));
        return QBrush(Tile);
    }();
    return Brush;
}
