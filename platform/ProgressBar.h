#pragma once

#include <QWidget>

#include <QElapsedTimer>

// A progress bar for loops that process no events: each new position is painted at once, but
// at most every few milliseconds, so a short loop is not slowed by painting it row by row.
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

private:
    void Repaint();

    int Low = 0;
    int High = 100;
    int Current = 0;
    QElapsedTimer SinceLastPaint;
};
