#pragma once

#include <QListWidget>
#include <QStringList>

#include <optional>

// A list of texts, one item per line of a fixed height. It raises Click when the user selects
// with the mouse (also on the item already selected) or moves the selection with the keyboard,
// never when the program selects. An item's text is edited in place only when the program asks.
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

    // Opens an editor over item Index with its text. When the user ends it with Enter or by
    // leaving it, Edited tells the text once the editor is gone; the item keeps its own text for
    // its owner to change. Escape ends it with nothing told.
    void EditItem(int Index);

signals:
    void Click();
    void DblClick();
    void Edited(int Index, const QString& Text);

protected:
    // Page Up and Page Down page through the control while it has the focus, before the window's
    // own keys for them.
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void commitData(QWidget* Editor) override;
    void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;

private:
    int LineHeight = 16;
    int EditedIndex = -1;
    std::optional<QString> EditedText; // what the editor held when the user ended it
};
