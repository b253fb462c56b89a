#pragma once

#include <QSlider>

// A slider that reports every scroll notification of the user, as the window expects: each step
// of a drag, the drag's end, each arrow or page key, each click beside the handle, so Change comes
// also when the position stays where it was. Positions and ranges set by the program raise none,
// and a position outside the range is clamped to it.
class TTrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* Parent = nullptr);

    // The position, already where the user's action took it while Change is raised.
    int Position() const { return sliderPosition(); }
    void SetPosition(int Position);
    void SetMax(int Max);

    int Tag = 0; // free for the window

protected:
    // Page Up and Page Down page through the control while it has the focus, before the window's
    // own keys for them.
    bool event(QEvent* Event) override;

signals:
    void Change();
};
