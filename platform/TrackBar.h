#pragma once

#include <QSlider>

// A slider that reports user changes only: positions and ranges set by the program raise no
// change event, and a position outside the range is clamped to it.
class TTrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* Parent = nullptr);

    void SetPosition(int Position);
    void SetMax(int Max);

    int Tag = 0; // free for the window

signals:
    void Change();
};
