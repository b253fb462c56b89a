#include "platform/SubMipImage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

TSubMipImage::TSubMipImage(QWidget* Parent) : QWidget(Parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void TSubMipImage::SetPicture(const QImage& NewPicture) {
    Held = NewPicture;
    DisplayCache = QImage();
    update();
}

QRect TSubMipImage::PictureArea() const { return Stretch ? rect() : QRect(QPoint(0, 0), Held.size()); }

const QImage& TSubMipImage::Displayable() {
    if (DisplayCache.isNull() && !Held.isNull())
        DisplayCache = Held.convertToFormat(Held.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    return DisplayCache;
}

void TSubMipImage::paintEvent(QPaintEvent* Event) {
    if (Held.isNull())
        return;
    const QRect Area = PictureArea();
    const QRect Exposed = Event->rect() & Area;
    if (Exposed.isEmpty())
        return;
    // The texels under the exposed rectangle, and where they land: whole texels only, so each
    // one keeps its exact block of screen pixels.
    const double ScaleX = static_cast<double>(Area.width()) / Held.width();
    const double ScaleY = static_cast<double>(Area.height()) / Held.height();
    const int FirstColumn = static_cast<int>(std::floor((Exposed.left() - Area.left()) / ScaleX));
    const int FirstRow = static_cast<int>(std::floor((Exposed.top() - Area.top()) / ScaleY));
    const int EndColumn = std::min(Held.width(), static_cast<int>(std::ceil((Exposed.right() + 1 - Area.left()) / ScaleX)));
    const int EndRow = std::min(Held.height(), static_cast<int>(std::ceil((Exposed.bottom() + 1 - Area.top()) / ScaleY)));
    const QRect Source(FirstColumn, FirstRow, EndColumn - FirstColumn, EndRow - FirstRow);
    const QRectF Target(Area.left() + FirstColumn * ScaleX, Area.top() + FirstRow * ScaleY, Source.width() * ScaleX,
                        Source.height() * ScaleY);
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.setClipRect(Exposed);
    Painter.drawImage(Target, Displayable(), QRectF(Source));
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
