#pragma once

#include "imaging/ProgressMeter.h"

#include <QElapsedTimer>
#include <QWidget>

// A progress bar for loops that process no events. Start and Finish bracket a loop: the bar
// appears once the loop has run long enough to be seen, then paints its position at once every
// few milliseconds, and Finish hides it. A short loop pays neither for showing nor for painting,
// and the clock is read only every so many positions, as many as the loop's pace gives.
class TProgressBar : public QWidget, public TProgressMeter {
    Q_OBJECT
    Q_PROPERTY(int min READ Min WRITE SetMin)
    Q_PROPERTY(int max READ Max WRITE SetMax)
    Q_PROPERTY(int position READ Position WRITE SetPosition)

public:
    explicit TProgressBar(QWidget* Parent = nullptr);

    int Min() const { return Low; }
    int Max() const { return High; }
    int Position() const { return Current; }
    void SetMin(int Value);
    void SetMax(int Value);
    void SetPosition(int Value) override;

    // A loop from Min to Max begins at Min.
    void Start(int Max) override;
    void Finish() override;
    bool Running() const { return InLoop; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Look();

    int Low = 0;
    int High = 100;
    int Current = 0;
    bool InLoop = false;
    QElapsedTimer SinceStart;
    qint64 LastPaintNs = 0;
    qint64 LastLookNs = 0;
    qint64 LookEvery = 1; // positions between two reads of the clock
    qint64 UntilLook = 1;
};
