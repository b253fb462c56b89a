/*
 * Separates the user's selections from the program's: the setters block the list's signals while
 * they work, and mouse clicks or keys that move the current row raise Click. The line height comes
 * from a delegate that asks the list for it.
 */
#include "platform/ListBox.h"

#include "platform/PageKeys.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Gives every line the list's item height, whatever the font's own line height.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit TFixedHeightDelegate(TListBox* List) : QStyledItemDelegate(List), Owner(List) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), Owner->ItemHeight()};
    }

private:
    const TListBox* Owner;
};

} // namespace

TListBox::TListBox(QWidget* Parent) : QListWidget(Parent) {
    setItemDelegate(new TFixedHeightDelegate(this));
    // The view may then measure one item for all of them, which holds because the delegate gives
    // each line the same height.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &TListBox::Click);
    connect(this, &QListWidget::itemDoubleClicked, this, &TListBox::DblClick);
}

void TListBox::SetItems(const QStringList& Texts) {
    // Clearing and refilling would otherwise report changes of the current row as if the user had
    // made them.
    const QSignalBlocker Quiet(this);
    clear();
    addItems(Texts);
}

void TListBox::SetItemIndex(int Index) {
    const QSignalBlocker Quiet(this);
    if (Index < 0 || Index >= count()) {
        setCurrentRow(-1);
        // The current row and the selection are separate states, and ItemIndex reads the
        // selection, so both are cleared.
        clearSelection();
        return;
    }
    setCurrentRow(Index);
}

int TListBox::ItemIndex() const {
    const QList<QListWidgetItem*> Selected = selectedItems();
    return Selected.isEmpty() ? -1 : row(Selected.first());
}

void TListBox::SetItemHeight(int Height) {
    LineHeight = Height;
    // Lays the lines out again, so that the delegate is asked for the new height.
    doItemsLayout();
}

void TListBox::keyPressEvent(QKeyEvent* Event) {
    // The base class moves the row, so it is compared before and after: Up on the first line
    // changes nothing and raises no Click.
    const int Before = currentRow();
    QListWidget::keyPressEvent(Event);
    if (currentRow() != Before)
        emit Click();
}

bool TListBox::event(QEvent* Event) {
    if (IsPageKeyOverride(Event)) {
        // Accepting the override makes Qt deliver the key as an ordinary key press to this list
        // instead of triggering a shortcut.
        Event->accept();
        return true;
    }
    return QListWidget::event(Event);
}
