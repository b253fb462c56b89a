#include "platform/ProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

constexpr qint64 PaintIntervalMs = 30;
// A loop is looked at in this many steps: reading the clock costs more than a row of pixels.
constexpr qint64 StepsPerLoop = 16;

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
    if (InLoop)
        PaintWhenDue();
    else
        update();
}

void TProgressBar::Start(int Max) {
    High = Max;
    Current = Low;
    InLoop = true;
    StepAtLastLook = -1;
    SinceLastPaint.start();
}

void TProgressBar::Finish() {
    InLoop = false;
    hide();
}

// Inside a loop no paint event is delivered, so a due position is painted at once.
void TProgressBar::PaintWhenDue() {
    const int Now = Step();
    if (Now == StepAtLastLook)
        return;
    StepAtLastLook = Now;
    if (SinceLastPaint.elapsed() < PaintIntervalMs)
        return;
    show();
    repaint();
    SinceLastPaint.start();
}

int TProgressBar::Step() const {
    const qint64 Span = qint64{High} - Low;
    if (Span <= 0)
        return 0;
    const qint64 Done = std::clamp(qint64{Current} - Low, qint64{0}, Span);
    return static_cast<int>(Done * StepsPerLoop / Span);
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
