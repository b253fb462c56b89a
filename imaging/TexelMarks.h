#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

// Texels outlined over a picture (the full-brights the window's option and the sheet's cells
// show): one byte per texel of a picture of Size, rows from the top, non-zero where the texel is
// marked. The window's images and the texture sheet draw them the same way, through Paint.
class TTexelMarks {
public:
    // Outlines stand out in magenta, a colour no entry of the game palette comes near.
    static constexpr QRgb OutlineColor = 0xFFFF00FF;

    TTexelMarks() = default;
    TTexelMarks(QSize Size, std::vector<uint8_t> Marked);

    bool Empty() const { return Marks.empty(); }
    QSize Size() const { return Texels; }
    bool MarkedAt(int X, int Y) const;

    // The border of each marked region among the texels of Source: a line along every side of a
    // marked texel whose neighbour there is not marked, drawn just inside the texel so that it
    // stays on the texels it outlines. Whole is where the whole picture lies on the painter.
    void Paint(QPainter& Painter, const QRect& Source, const QRectF& Whole) const;

private:
    QSize Texels;
    std::vector<uint8_t> Marks;
};
