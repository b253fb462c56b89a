#include "platform/TrackBar.h"

#include "platform/PageKeys.h"

#include <QSignalBlocker>

TTrackBar::TTrackBar(QWidget* Parent) : QSlider(Parent) {
    // An action is reported before the value follows the position, so Position is what to read.
    connect(this, &QAbstractSlider::actionTriggered, this, &TTrackBar::Change);
    connect(this, &QAbstractSlider::sliderReleased, this, &TTrackBar::Change);
}

void TTrackBar::SetPosition(int Position) {
    const QSignalBlocker Quiet(this);
    setValue(Position);
}

void TTrackBar::SetMax(int Max) {
    const QSignalBlocker Quiet(this);
    setMaximum(Max);
}

bool TTrackBar::event(QEvent* Event) {
    if (IsPageKeyOverride(Event)) {
        Event->accept();
        return true;
    }
    return QSlider::event(Event);
}
