#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace halvoro {

// A vertical wheel of whole numbers from `min` to `max` in steps of `step`, three shown with the
// selected one in the middle, 50 high each. It stops at both ends. Dragging up, the mouse wheel
// turned down or the Down key moves to larger numbers.
class NumberWheel : public QWidget {
public:
    static constexpr int kItemHeight = 50;
    static constexpr int kItemWidth = 100;

    struct Options {
        int min = 0;
        int max = 10;
        int step = 1;
        int value = 0;
        std::function<void(int)> onChanged = {};
    };
    explicit NumberWheel(Options options, QWidget* parent = nullptr);

    int value() const { return options_.min + index_ * options_.step; }
    int count() const { return (options_.max - options_.min) / options_.step + 1; }
    // The numbers offered, in order.
    std::vector<int> values() const;
    // The numbers shown above, at and below the middle; none past an end.
    std::array<std::optional<int>, 3> shown() const;
    // Turns by `steps` (negative: towards smaller numbers), stopping at the ends.
    void turn(int steps);

    QSize sizeHint() const override { return {kItemWidth, 3 * kItemHeight}; }
    QSize minimumSizeHint() const override { return {40, 3 * kItemHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Options options_;
    int index_;
    std::optional<double> dragFrom_;
    int wheelRemainder_ = 0;
};

} // namespace halvoro
