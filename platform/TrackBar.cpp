#include "platform/TrackBar.h"

#include <QSignalBlocker>

TTrackBar::TTrackBar(QWidget* Parent) : QSlider(Parent) {
    connect(this, &QSlider::valueChanged, this, &TTrackBar::Change);
}

void TTrackBar::SetPosition(int Position) {
    const QSignalBlocker Quiet(this);
    setValue(Position);
}

void TTrackBar::SetMax(int Max) {
    const QSignalBlocker Quiet(this);
    setMaximum(Max);
}
