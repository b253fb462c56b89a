#pragma once

#include <QWidget>

#include <QElapsedTimer>

// A progress bar for loops that process no events: a loop that runs for a while has its position
// painted at once every few milliseconds; a short one is not slowed by painting at all.
class TProgressBar : public QWidget {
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
    void SetPosition(int Value);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void PaintWhenDue();

    int Low = 0;
    int High = 100;
    int Current = 0;
    QElapsedTimer SinceLastPaint;
};
