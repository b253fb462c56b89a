#include "platform/ProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {

constexpr qint64 PaintIntervalMs = 30;

} // namespace

TProgressBar::TProgressBar(QWidget* Parent) : QWidget(Parent) {}

void TProgressBar::SetMin(int Value) {
    Low = Value;
    Repaint();
}

void TProgressBar::SetMax(int Value) {
    High = Value;
    Repaint();
}

void TProgressBar::SetPosition(int Value) {
    Current = Value;
    Repaint();
}

void TProgressBar::Repaint() {
    if (!isVisible())
        return;
    if (!SinceLastPaint.isValid() || SinceLastPaint.elapsed() >= PaintIntervalMs) {
        repaint();
        SinceLastPaint.start();
    } else {
        update();
    }
}

void TProgressBar::paintEvent(QPaintEvent*) {
    QStyleOptionProgressBar Option;
    Option.initFrom(this);
    Option.minimum = Low;
    Option.maximum = High;
    Option.progress = std::clamp(Current, Low, std::max(Low, High));
    Option.textVisible = false;
    QPainter Painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &Option, &Painter, this);
}
