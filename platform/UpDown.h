#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that steps a position between Min and Max without wrapping around
// and shows it in an associated edit field. Each click on an arrow raises Click, also at a limit.
class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ Min WRITE SetMin)
    Q_PROPERTY(int max READ Max WRITE SetMax)
    Q_PROPERTY(int position READ Position WRITE SetPosition)

public:
    enum class TButton { Up, Down };

    explicit TUpDown(QWidget* Parent = nullptr);

    int Min() const { return Low; }
    int Max() const { return High; }
    int Position() const { return Current; }
    void SetMin(int Value);
    void SetMax(int Value);
    // Clamped to Min..Max; raises no Click.
    void SetPosition(int Value);
    // Edit (not owned) shows the position from now on.
    void SetAssociate(QLineEdit* Edit);

    // What a click on an arrow does.
    void Step(TButton Button);

signals:
    void Click(TUpDown::TButton Button);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ShowPosition();

    int Low = 0;
    int High = 100;
    int Current = 0;
    QLineEdit* Associate = nullptr;
    QToolButton* UpArrow;
    QToolButton* DownArrow;
};
