#pragma once

#include <QEvent>
#include <QKeyEvent>

// Whether Event asks who takes a plain Page Up or Page Down: the controls that page with those
// keys take them while they have the focus, before the window's keys for the same.
inline bool IsPageKeyOverride(const QEvent* Event) {
    if (Event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* Key = static_cast<const QKeyEvent*>(Event);
    return Key->modifiers() == Qt::NoModifier && (Key->key() == Qt::Key_PageUp || Key->key() == Qt::Key_PageDown);
}
