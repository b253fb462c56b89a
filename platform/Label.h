#pragma once

#include <QLabel>

// A label that grows and shrinks in width with its caption, keeping its left edge and height.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* Parent = nullptr);

    void SetCaption(const QString& Caption);
};
