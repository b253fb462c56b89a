#include "platform/ProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

constexpr qint64 PaintIntervalNs = 30'000'000;
// The clock is read about this often; more often would cost more than the rows of a short loop.
constexpr qint64 LookIntervalNs = 5'000'000;
constexpr qint64 FirstLookAfter = 8;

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
    if (!InLoop)
        update();
    else if (--UntilLook <= 0)
        Look();
}

void TProgressBar::Start(int Max) {
    High = Max;
    Current = Low;
    InLoop = true;
    SinceStart.start();
    LastPaintNs = 0;
    LastLookNs = 0;
    LookEvery = UntilLook = FirstLookAfter;
}

void TProgressBar::Finish() {
    InLoop = false;
    hide();
}

// Inside a loop no paint event is delivered, so a due position is painted at once. The next look
// comes after as many positions as the loop went through in a look's interval, at most twice as
// many as this time.
void TProgressBar::Look() {
    const qint64 Now = SinceStart.nsecsElapsed();
    const qint64 Spent = std::max<qint64>(Now - LastLookNs, 1);
    LookEvery = std::clamp(LookEvery * LookIntervalNs / Spent, qint64{1}, 2 * LookEvery);
    UntilLook = LookEvery;
    LastLookNs = Now;
    if (Now - LastPaintNs < PaintIntervalNs)
        return;
    show();
    repaint();
    LastPaintNs = Now;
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
