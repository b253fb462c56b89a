/*
 * Keeps the content widget just large enough for its visible controls, and never smaller than the
 * viewport, so that scrolling reaches every control. The box filters the events of the content and
 * of its direct child widgets; a control that is added, removed, moved, resized, shown or hidden
 * leads to FollowControls, which measures them all again.
 */
#include "platform/ScrollBox.h"

#include <QChildEvent>
#include <QEvent>

#include <algorithm>

TScrollBox::TScrollBox(QWidget* Parent) : QScrollArea(Parent) {
    // FollowControls sets the content's size; a resizable content would be sized by the scroll
    // area instead.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setWidget(new QWidget);
}

void TScrollBox::Watch(QObject* Control) {
    // Children that are not widgets have no place or size to follow.
    if (Control->isWidgetType())
        Control->installEventFilter(this);
}

// QScrollArea filters the events of its content itself; a content given later (as a stored
// layout does, with its controls already made) has its controls adopted at its first event.
bool TScrollBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Content()) {
        if (WatchedContent != Content()) {
            WatchedContent = Content();
            for (QObject* Control : WatchedContent->children())
                Watch(Control);
        }
        // The child may still be under construction at this event, so Watch asks only whether it
        // is a widget.
        if (Event->type() == QEvent::ChildAdded)
            Watch(static_cast<QChildEvent*>(Event)->child());
        if (Event->type() == QEvent::ChildAdded || Event->type() == QEvent::ChildRemoved)
            FollowControls();
        return QScrollArea::eventFilter(Watched, Event);
    }
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        FollowControls();
        break;
    default:
        break;
    }
    // The events are only observed; the control still handles them itself.
    return false;
}

void TScrollBox::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);
    FollowControls();
}

void TScrollBox::FollowControls() {
    QWidget* Area = Content();
    if (Area == nullptr)
        return;
    int Right = 0;
    int Bottom = 0;
    for (const QWidget* Control : Area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Tests isHidden, not isVisible, because controls in a window not yet shown are invisible
        // without being hidden and must still count.
        if (Control->isHidden())
            continue;
        Right = std::max(Right, Control->x() + Control->width());
        Bottom = std::max(Bottom, Control->y() + Control->height());
    }
    const QSize Visible = viewport()->size();
    // A control at x 300 and 120 wide reaches 420: in a viewport 400 wide the content becomes 420
    // wide, and in one of 500 it becomes 500.
    Area->resize(std::max(Right, Visible.width()), std::max(Bottom, Visible.height()));
}
