#pragma once

#include "imaging/TextureRenderer.h"

#include <QImage>
#include <QWidget>

// The preview's picture: a rendered frame, each texel as Zoom x Zoom pixels from the top left,
// over a checkerboard where texels are transparent.
class TPreviewPicture : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewPicture(QWidget* Parent = nullptr);

    void SetFrame(const TRenderedFrame& Frame);
    void SetZoom(int Zoom);
    // Shows nothing, as when no texture can be drawn.
    void Clear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage Picture; // the frame at one pixel a texel, transparent texels of alpha 0
    bool HasTransparency = false;
    int Zoom = 1;
};
