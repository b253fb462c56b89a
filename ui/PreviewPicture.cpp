/*
 * Keeps one rendered frame as a QImage and paints it enlarged by a whole-number zoom, over a
 * checker pattern if it has transparency. Each setter changes that state and resizes the widget to
 * sizeHint; paintEvent later draws from it.
 */
#include "ui/PreviewPicture.h"

#include "imaging/Checkerboard.h"
#include "imaging/FramePicture.h"

#include <QPaintEvent>
#include <QPainter>

TPreviewPicture::TPreviewPicture(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("PreviewPicture"));
    setAccessibleName(QStringLiteral("Preview picture"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPreviewPicture::SetFrame(const TRenderedFrame& Frame) {
    const QSize Before = Picture.size();
    Picture = FramePicture(Frame).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    HasTransparency = Frame.HasTransparency();
    if (Picture.size() != Before)
        updateGeometry();
    // The preview's scroll area leaves its widget's size alone, so the widget takes its new size
    // itself.
    resize(sizeHint());
    update();
}

void TPreviewPicture::SetZoom(int NewZoom) {
    Zoom = NewZoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

void TPreviewPicture::Clear() {
    Picture = QImage();
    HasTransparency = false;
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize TPreviewPicture::sizeHint() const { return Picture.size() * Zoom; }

void TPreviewPicture::paintEvent(QPaintEvent* Event) {
    if (Picture.isNull())
        return;
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect Whole(QPoint(0, 0), Picture.size() * Zoom);
    const QRect Exposed = Event->rect() & Whole;
    if (HasTransparency)
        Painter.fillRect(Exposed, CheckerBrush());
    // Only the texels the exposed area touches, each as its block of pixels.
    const QRect Texels(QPoint(Exposed.left() / Zoom, Exposed.top() / Zoom),
                       QPoint(Exposed.right() / Zoom, Exposed.bottom() / Zoom));
    // QRect's right and bottom are inclusive: at Zoom 4, exposed pixels 5 to 9 touch texels 1 to
    // 2, which fill pixels 4 to 11. Whole blocks keep texel edges in place when only part is
    // repainted.
    const QRect Target(Texels.topLeft() * Zoom, Texels.size() * Zoom);
    Painter.drawImage(Target, Picture, Texels);
}
