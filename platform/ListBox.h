#pragma once

#include <QListWidget>
#include <QStringList>

// A list of texts, one item per line of a fixed height. It raises Click when the user selects
// with the mouse (also on the item already selected) or moves the selection with the keyboard,
// never when the program selects.
class TListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ ItemHeight WRITE SetItemHeight)

public:
    explicit TListBox(QWidget* Parent = nullptr);

    // Replaces every item by Texts, in order.
    void SetItems(const QStringList& Texts);
    // Selects item Index quietly; -1 selects none.
    void SetItemIndex(int Index);
    // The selected item, -1 when none is.
    int ItemIndex() const;

    int ItemHeight() const { return LineHeight; }
    void SetItemHeight(int Height);

signals:
    void Click();
    void DblClick();

protected:
    // Page Up and Page Down page through the control while it has the focus, before the window's
    // own keys for them.
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    int LineHeight = 16;
};
