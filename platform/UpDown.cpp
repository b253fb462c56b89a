/*
 * Both arrows and both limits lead to SetPosition, which clamps the value and rewrites the
 * associated field. Text flows one way only: what is typed into the field is not read back here.
 */
#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* Parent) : QWidget(Parent), UpArrow(new QToolButton(this)), DownArrow(new QToolButton(this)) {
    UpArrow->setObjectName(QStringLiteral("UpArrow"));
    DownArrow->setObjectName(QStringLiteral("DownArrow"));
    UpArrow->setArrowType(Qt::UpArrow);
    DownArrow->setArrowType(Qt::DownArrow);
    for (QToolButton* Arrow : {UpArrow, DownArrow}) {
        // A click must not take the focus away from the field being edited.
        Arrow->setFocusPolicy(Qt::NoFocus);
        Arrow->setAutoRepeat(true);
    }
    connect(UpArrow, &QToolButton::clicked, this, [this] { Step(TButton::Up); });
    connect(DownArrow, &QToolButton::clicked, this, [this] { Step(TButton::Down); });
}

void TUpDown::SetMin(int Value) {
    Low = Value;
    SetPosition(Current);
}

void TUpDown::SetMax(int Value) {
    High = Value;
    SetPosition(Current);
}

void TUpDown::SetPosition(int Value) {
    // std::clamp needs ordered limits, so Low wins while they are crossed: with Low 5 and High 3
    // the position is 5.
    Current = std::clamp(Value, Low, std::max(Low, High));
    ShowPosition();
}

void TUpDown::SetAssociate(QLineEdit* Edit) {
    Associate = Edit;
    ShowPosition();
}

void TUpDown::Step(TButton Button) {
    SetPosition(Button == TButton::Up ? Current + 1 : Current - 1);
    // Raised after the move, so a receiver reads the new position.
    emit Click(Button);
}

void TUpDown::ShowPosition() {
    if (Associate != nullptr)
        Associate->setText(QString::number(Current));
}

void TUpDown::resizeEvent(QResizeEvent* Event) {
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    const int Half = height() / 2;
    UpArrow->setGeometry(0, 0, width(), Half);
    DownArrow->setGeometry(0, Half, width(), height() - Half);
    QWidget::resizeEvent(Event);
}
