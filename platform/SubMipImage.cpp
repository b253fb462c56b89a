#include "platform/SubMipImage.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr qint64 MaxEnlargedPixels = qint64{4096} * 4096;

// Writes each of Count texels ZOOM times in a row; ZOOM known while compiling unrolls the copies.
template <int ZOOM> void EnlargeLine(const QRgb* Texels, int Count, QRgb* Line) {
    for (int Column = 0; Column < Count; ++Column)
        for (int Copy = 0; Copy < ZOOM; ++Copy)
            Line[Column * ZOOM + Copy] = Texels[Column];
}

void EnlargeLine(const QRgb* Texels, int Count, int Zoom, QRgb* Line) {
    switch (Zoom) {
    case 1:
        return EnlargeLine<1>(Texels, Count, Line);
    case 2:
        return EnlargeLine<2>(Texels, Count, Line);
    case 3:
        return EnlargeLine<3>(Texels, Count, Line);
    case 4:
        return EnlargeLine<4>(Texels, Count, Line);
    case 8:
        return EnlargeLine<8>(Texels, Count, Line);
    default:
        for (int Column = 0; Column < Count; ++Column)
            std::fill_n(Line + Column * Zoom, Zoom, Texels[Column]);
    }
}

} // namespace

TSubMipImage::TSubMipImage(QWidget* Parent) : QWidget(Parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void TSubMipImage::SetPicture(const QImage& NewPicture) {
    Held = NewPicture;
    DisplayCache = QImage();
    update();
}

QRect TSubMipImage::PictureArea() const { return Stretch ? rect() : QRect(QPoint(0, 0), Held.size()); }

const QImage& TSubMipImage::Displayable() {
    if (DisplayCache.isNull() && !Held.isNull())
        DisplayCache =
            Held.convertToFormat(Held.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return DisplayCache;
}

void TSubMipImage::paintEvent(QPaintEvent* Event) {
    if (Held.isNull())
        return;
    const QRect Area = PictureArea();
    const QRect Exposed = Event->rect() & Area;
    if (Exposed.isEmpty())
        return;
    const QRect Source = TexelsUnder(Exposed, Area);
    QPainter Painter(this);
    Painter.setClipRect(Exposed);
    if (EnlargesByWholePixels(Area, Exposed))
        PaintEnlarged(Painter, Source, Area);
    else
        PaintScaled(Painter, Source, Area);
    if (!Marks.Empty() && Marks.Size() == Held.size())
        PaintMarks(Painter, Source, Area);
}

void TSubMipImage::SetMarks(QSize Size, std::vector<uint8_t> Marked) {
    if (Marked.empty() && Marks.Empty())
        return; // every slider step clears the marks; no repaint when there were none
    Marks = TTexelMarks(Size, std::move(Marked));
    update();
}

void TSubMipImage::PaintMarks(QPainter& Painter, const QRect& Source, const QRect& Area) const {
    Marks.Paint(Painter, Source, TargetOf(QRect(0, 0, Held.width(), Held.height()), Area));
}

bool TSubMipImage::event(QEvent* Event) {
    const QRect Area = PictureArea();
    if (Event->type() != QEvent::ToolTip || !DescribeTexel || Held.isNull() || Area.isEmpty())
        return QWidget::event(Event);
    const auto* Help = static_cast<QHelpEvent*>(Event);
    // Mapped as the picture is painted; a point beside an unstretched picture names no texel.
    const QPoint Texel((Help->pos().x() - Area.left()) * Held.width() / Area.width(),
                       (Help->pos().y() - Area.top()) * Held.height() / Area.height());
    const QString Description = DescribeTexel(Texel);
    if (Description.isEmpty())
        return QWidget::event(Event);
    QToolTip::showText(Help->globalPos(), Description + QLatin1Char('\n') + toolTip(), this);
    return true;
}

// The texels under Exposed, whole ones only, so that each keeps its exact block of screen pixels.
QRect TSubMipImage::TexelsUnder(const QRect& Exposed, const QRect& Area) const {
    const double ScaleX = static_cast<double>(Area.width()) / Held.width();
    const double ScaleY = static_cast<double>(Area.height()) / Held.height();
    const int FirstColumn = static_cast<int>(std::floor((Exposed.left() - Area.left()) / ScaleX));
    const int FirstRow = static_cast<int>(std::floor((Exposed.top() - Area.top()) / ScaleY));
    const int EndColumn =
        std::min(Held.width(), static_cast<int>(std::ceil((Exposed.right() + 1 - Area.left()) / ScaleX)));
    const int EndRow =
        std::min(Held.height(), static_cast<int>(std::ceil((Exposed.bottom() + 1 - Area.top()) / ScaleY)));
    return {FirstColumn, FirstRow, EndColumn - FirstColumn, EndRow - FirstRow};
}

// Where the texels of Source land on the screen.
QRectF TSubMipImage::TargetOf(const QRect& Source, const QRect& Area) const {
    const double ScaleX = static_cast<double>(Area.width()) / Held.width();
    const double ScaleY = static_cast<double>(Area.height()) / Held.height();
    return {Area.left() + Source.left() * ScaleX, Area.top() + Source.top() * ScaleY, Source.width() * ScaleX,
            Source.height() * ScaleY};
}

// A whole zoom above 1 on an area of screen size; a paint of the whole of a large zoomed image (a
// grab, not the screen) scales in place rather than enlarging into a copy of its own size.
bool TSubMipImage::EnlargesByWholePixels(const QRect& Area, const QRect& Exposed) const {
    const bool WholeZoom = Area.width() % Held.width() == 0 && Area.height() % Held.height() == 0;
    const bool Enlarges = Area.width() > Held.width() || Area.height() > Held.height();
    return WholeZoom && Enlarges && qint64{Exposed.width()} * Exposed.height() <= MaxEnlargedPixels;
}

void TSubMipImage::PaintScaled(QPainter& Painter, const QRect& Source, const QRect& Area) {
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(TargetOf(Source, Area), Displayable(), QRectF(Source));
}

// Each texel written as its block of pixels, one line per texel row and copies of it below:
// cheaper than the painter's general scaling, which steps through every screen pixel.
void TSubMipImage::PaintEnlarged(QPainter& Painter, const QRect& Source, const QRect& Area) {
    const int ZoomX = Area.width() / Held.width();
    const int ZoomY = Area.height() / Held.height();
    const QImage& Texels = Displayable();
    const QSize Size(Source.width() * ZoomX, Source.height() * ZoomY);
    if (Enlarged.width() < Size.width() || Enlarged.height() < Size.height() || Enlarged.format() != Texels.format())
        Enlarged = QImage(Size.expandedTo(Enlarged.size()), Texels.format());
    const size_t LineBytes = static_cast<size_t>(Size.width()) * sizeof(QRgb);
    for (int Row = 0; Row < Source.height(); ++Row) {
        const auto* From = reinterpret_cast<const QRgb*>(Texels.constScanLine(Source.top() + Row)) + Source.left();
        auto* Line = reinterpret_cast<QRgb*>(Enlarged.scanLine(Row * ZoomY));
        EnlargeLine(From, Source.width(), ZoomX, Line);
        for (int Copy = 1; Copy < ZoomY; ++Copy)
            std::memcpy(Enlarged.scanLine(Row * ZoomY + Copy), Line, LineBytes);
    }
    Painter.drawImage(TargetOf(Source, Area).topLeft(), Enlarged, QRectF(QPoint(0, 0), Size));
}

void TSubMipImage::mousePressEvent(QMouseEvent* Event) {
    emit MouseDown(Event->button(), Event->modifiers(), Event->position().toPoint());
    QWidget::mousePressEvent(Event);
}

void TSubMipImage::contextMenuEvent(QContextMenuEvent* Event) {
    if (PopupMenu == nullptr) {
        QWidget::contextMenuEvent(Event);
        return;
    }
    PopupMenu->popup(Event->globalPos());
    Event->accept();
}
