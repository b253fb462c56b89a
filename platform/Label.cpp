/*
 * The text is set before the resize because the new width comes from its size hint.
 */
#include "platform/Label.h"

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {}

void TLabel::SetCaption(const QString& Caption) {
    setText(Caption);
    resize(sizeHint().width(), height());
}
