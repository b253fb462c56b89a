#pragma once

#include <QScrollArea>

// A scrolling area whose range follows its controls: the content grows to reach the right and
// bottom edges of every visible control, so scroll bars appear exactly when a control reaches
// beyond the visible part. Controls placed at negative coordinates are out of view.
class TScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TScrollBox(QWidget* Parent = nullptr);

    // Where the controls live; positions are relative to the scrolled content's origin.
    QWidget* Content() const { return widget(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FollowControls();
    void Watch(QObject* Control);

    const QWidget* WatchedContent = nullptr;
};
