/*
 * Turns Qt's item view signals and key handling into the few events its owner listens to. Program
 * changes run under a signal blocker, so they raise no Click, while mouse clicks are forwarded and
 * keys are judged by whether the current row moved. An edit passes from EditItem through
 * commitData to closeEditor, sharing EditedIndex and EditedText.
 */
#include "platform/ListBox.h"

#include "platform/PageKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <utility>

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
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    connect(this, &QListWidget::itemClicked, this, &TListBox::Click);
    connect(this, &QListWidget::itemDoubleClicked, this, &TListBox::DblClick);
}

void TListBox::SetItems(const QStringList& Texts) {
    const QSignalBlocker Quiet(this);
    clear();
    addItems(Texts);
}

void TListBox::SetItemIndex(int Index) {
    const QSignalBlocker Quiet(this);
    // With three items, 0 to 2 select; -1 and 3 both leave nothing selected.
    if (Index < 0 || Index >= count()) {
        setCurrentRow(-1);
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
    // The delegate reads the height from the list whenever it is asked, so a new layout is enough
    // to apply it.
    doItemsLayout();
}

void TListBox::keyPressEvent(QKeyEvent* Event) {
    const int Before = currentRow();
    QListWidget::keyPressEvent(Event);
    if (currentRow() != Before)
        emit Click();
}

bool TListBox::event(QEvent* Event) {
    if (IsPageKeyOverride(Event)) {
        // Accepting the override makes Qt deliver the key to keyPressEvent instead of triggering a
        // shortcut.
        Event->accept();
        return true;
    }
    return QListWidget::event(Event);
}

void TListBox::EditItem(int Index) {
    QListWidgetItem* Item = item(Index);
    if (Item == nullptr)
        return;
    // Changing the flags would otherwise emit itemChanged.
    const QSignalBlocker Quiet(this);
    Item->setFlags(Item->flags() | Qt::ItemIsEditable);
    EditedIndex = Index;
    EditedText.reset();
    editItem(Item);
}

// The text is kept, not written into the item: the owner decides what the item shows.
void TListBox::commitData(QWidget* Editor) {
    if (const auto* Line = qobject_cast<QLineEdit*>(Editor))
        EditedText = Line->text();
}

// Tab ends the edit as Enter does, without moving on to edit the next item.
void TListBox::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
    const bool MovesOn = Hint == QAbstractItemDelegate::EditNextItem || Hint == QAbstractItemDelegate::EditPreviousItem;
    QListWidget::closeEditor(Editor, MovesOn ? QAbstractItemDelegate::NoHint : Hint);
    // Escape commits nothing, so EditedText is empty here. It is emptied before Edited is emitted,
    // so a handler may start another edit.
    if (const std::optional<QString> Text = std::exchange(EditedText, std::nullopt))
        emit Edited(EditedIndex, *Text);
}
