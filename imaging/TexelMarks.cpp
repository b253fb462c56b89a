/*
 * Outlines marked texels by drawing a line on each side where the neighbour is unmarked, so
 * adjoining marked texels share one border.
 */
#include "imaging/TexelMarks.h"

#include <QPainter>
#include <QPen>

#include <utility>

TTexelMarks::TTexelMarks(QSize Size, std::vector<uint8_t> Marked) : Texels(Size), Marks(std::move(Marked)) {}

// A place outside the picture counts as unmarked, so Paint can ask about neighbours past the edge
// and outlines close there.
bool TTexelMarks::MarkedAt(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < Texels.width() && Y < Texels.height() &&
           Marks[static_cast<size_t>(Y) * static_cast<size_t>(Texels.width()) + static_cast<size_t>(X)] != 0;
}

void TTexelMarks::Paint(QPainter& Painter, const QRect& Source, const QRectF& Whole) const {
    Painter.setPen(QPen(QColor::fromRgb(OutlineColor), 1));
    Painter.setRenderHint(QPainter::Antialiasing, false);
    const double TexelW = Whole.width() / Texels.width();
    const double TexelH = Whole.height() / Texels.height();
    for (int Y = Source.top(); Y <= Source.bottom(); ++Y) {
        for (int X = Source.left(); X <= Source.right(); ++X) {
            if (!MarkedAt(X, Y))
                continue;
            // Edges are cut to whole pixels from the same products, so neighbours neither overlap
            // nor leave a gap: at 2.5 pixels a texel from 0, texel 1 takes pixels 2 to 4 and texel
            // 2 starts at 5.
            const int Left = static_cast<int>(Whole.left() + X * TexelW);
            const int Top = static_cast<int>(Whole.top() + Y * TexelH);
            const int Right = static_cast<int>(Whole.left() + (X + 1) * TexelW) - 1;
            const int Bottom = static_cast<int>(Whole.top() + (Y + 1) * TexelH) - 1;
            if (!MarkedAt(X, Y - 1))
                Painter.drawLine(Left, Top, Right, Top);
            if (!MarkedAt(X, Y + 1))
                Painter.drawLine(Left, Bottom, Right, Bottom);
            if (!MarkedAt(X - 1, Y))
                Painter.drawLine(Left, Top, Left, Bottom);
            if (!MarkedAt(X + 1, Y))
                Painter.drawLine(Right, Top, Right, Bottom);
        }
    }
}
