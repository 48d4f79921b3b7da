#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrows that steps a position between a minimum and a maximum, without
// wrapping round; the increment may be negative (the up arrow then lowers it).
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return position_; }
    void setMinimum(int value);
    // A position above the new maximum comes down to it.
    void setMaximum(int value);
    void setIncrement(int value) { increment_ = value; }
    void setPosition(int value) { position_ = value; }

    // What clicking an arrow does: step, then report which arrow it was.
    void stepUp();
    void stepDown();

Q_SIGNALS:
    void clicked(bool up);

private:
    void step(bool up);

    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
};
