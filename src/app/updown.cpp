/*
 * Two stacked arrow buttons move a position by the increment, kept between the minimum and the
 * maximum, and emit clicked(up) after each step. The buttons auto-repeat and never take focus.
 */
#include "app/updown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
    }
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::stepDown);
}

void UpDownArrows::setMinimum(int value) {
    min_ = value;
    // A position below the new minimum comes up to it.
    position_ = std::max(position_, min_);
}

void UpDownArrows::setMaximum(int value) {
    max_ = value;
    position_ = std::min(position_, max_);
}

void UpDownArrows::stepUp() {
    step(true);
}

void UpDownArrows::stepDown() {
    step(false);
}

void UpDownArrows::step(bool up) {
    const int moved = position_ + (up ? increment_ : -increment_);
    // Example: position 98, increment 5 and maximum 100 give 100. With minimum 10 above maximum 5,
    // the upper bound becomes 10 and the result is 10.
    position_ = std::clamp(moved, min_, std::max(min_, max_));
    // The signal is emitted even when a bound kept the position where it was.
    Q_EMIT clicked(up);
}
