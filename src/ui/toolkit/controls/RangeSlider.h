#pragma once

#include <QWidget>

#include <optional>

namespace halvoro {

// A slider of two handles over a whole-number scale, low end at the left in every language. A
// press takes the nearer handle, a drag moves it (never past the other), a release lets it go.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    RangeSlider(int from, int to, QWidget* parent = nullptr);

    int lower() const { return lower_; }
    int upper() const { return upper_; }
    // Places the handles, each kept on the scale and the lower not past the upper.
    void setValues(int lower, int upper);
    bool dragging() const { return held_.has_value(); }
    // Where the handle of `value` is drawn.
    QPointF handleAt(int value) const;

    QSize sizeHint() const override { return {300, 40}; }

Q_SIGNALS:
    void dragStarted();
    void moved(int lower, int upper);
    void dragEnded(int lower, int upper);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Handle { Lower, Upper };
    int valueAt(qreal x) const;
    qreal track() const;

    int from_;
    int to_;
    int lower_;
    int upper_;
    std::optional<Handle> held_;
};

} // namespace halvoro
