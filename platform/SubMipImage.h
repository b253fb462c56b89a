#pragma once

#include "imaging/TexelMarks.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;
class QPainter;

// An image control: holds a picture and a Tag, and paints the picture stretched to its own size
// by whole pixels, without smoothing. Only the part being repainted is scaled, so a zoomed
// picture costs as much as the area on screen. A right button press opens its pop-up menu.
class TSubMipImage : public QWidget {
    Q_OBJECT

public:
    explicit TSubMipImage(QWidget* Parent = nullptr);

    // The image keeps its own copy of NewPicture and repaints.
    void SetPicture(const QImage& NewPicture);
    const QImage& Picture() const { return Held; }

    // Texels outlined over the picture: Marked holds one byte per texel of a Size picture, rows
    // from the top, non-zero where the texel is outlined. An empty Marked outlines none.
    void SetMarks(QSize Size, std::vector<uint8_t> Marked);

    // What the tooltip says of the texel under the mouse, before the image's own hint; nothing
    // when it returns an empty text.
    std::function<QString(QPoint Texel)> DescribeTexel;

    bool Stretch = true;        // false: the picture at its natural size from the top left
    int Tag = -1;               // free for the window: which texture the picture shows
    QMenu* PopupMenu = nullptr; // not owned

signals:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    QRect PictureArea() const;
    const QImage& Displayable();
    QRect TexelsUnder(const QRect& Exposed, const QRect& Area) const;
    QRectF TargetOf(const QRect& Source, const QRect& Area) const;
    bool EnlargesByWholePixels(const QRect& Area, const QRect& Exposed) const;
    void PaintScaled(QPainter& Painter, const QRect& Source, const QRect& Area);
    void PaintEnlarged(QPainter& Painter, const QRect& Source, const QRect& Area);
    void PaintMarks(QPainter& Painter, const QRect& Source, const QRect& Area) const;

    QImage Held;
    QImage DisplayCache; // Held in a format the painter blits directly, made at the first paint
    QImage Enlarged;     // reused between paints: the exposed texels at a whole zoom
    TTexelMarks Marks;
};
