#include "platform/ProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {

constexpr qint64 PaintIntervalMs = 30;

} // namespace

TProgressBar::TProgressBar(QWidget* Parent) : QWidget(Parent) {}

void TProgressBar::SetMin(int Value) {
    Low = Value;
    update();
}

void TProgressBar::SetMax(int Value) {
    High = Value;
    update();
}

void TProgressBar::SetPosition(int Value) {
    Current = Value;
    PaintWhenDue();
}

void TProgressBar::showEvent(QShowEvent* Event) {
    SinceLastPaint.start();
    QWidget::showEvent(Event);
}

// Inside a loop no paint event is delivered, so a due position is painted at once.
void TProgressBar::PaintWhenDue() {
    if (!isVisible() || SinceLastPaint.elapsed() < PaintIntervalMs)
        return;
    repaint();
    SinceLastPaint.start();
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
