#pragma once

#include <QWidget>

#include <array>
#include <optional>

namespace halvoro {

// A vertical wheel of entries, three shown with the selected one in the middle, 50 high each.
// A wheel that stops ends at its first and last entries; an endless one goes on from the last
// to the first. Dragging up, the mouse wheel turned down or the Down key moves to later
// entries.
class WheelView : public QWidget {
public:
    static constexpr int kItemHeight = 50;
    static constexpr int kItemWidth = 100;

    int count() const { return count_; }
    int index() const { return index_; }
    // Turns by `steps` (negative: towards earlier entries).
    void turn(int steps);

    QSize sizeHint() const override { return {kItemWidth, 3 * kItemHeight}; }
    QSize minimumSizeHint() const override { return {40, 3 * kItemHeight}; }

protected:
    // `count` entries (at least one), starting on `index`.
    WheelView(int count, int index, bool endless, QWidget* parent);
    // The entries shown above, at and below the middle; none past an end of a wheel that stops.
    std::array<std::optional<int>, 3> shownIndices() const;
    virtual QString label(int index) const = 0;
    // After a turn that moved.
    virtual void indexChanged() = 0;

    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int count_;
    int index_;
    bool endless_;
    std::optional<double> dragFrom_;
    int wheelRemainder_ = 0;
};

} // namespace halvoro
