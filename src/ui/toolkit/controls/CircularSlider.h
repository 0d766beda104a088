#pragma once

#include <QColor>
#include <QWidget>

namespace halvoro {

// A ring slider around a centre widget: the value runs from `min` to `max` clockwise from
// `startAngle` over `sweepAngle` degrees (0 at three o'clock). A press on the ring moves the
// value there and a drag follows the pointer; `dragEnded` tells the value when the pointer lets
// go, and nothing is told while it moves but `valueChanged`. Presses inside the ring reach the
// centre widget.
class CircularSlider : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double min = 0;
        double max = 100;
        double startAngle = 150;
        double sweepAngle = 240;
        QColor track;
        QColor progress;
    };

    CircularSlider(QWidget* centre, Look look, QWidget* parent = nullptr);

    double value() const { return value_; }
    // Moves the thumb without telling anyone; ignored while a drag runs, so a board's report
    // does not snatch the thumb from the user's hand.
    void setValue(double value);
    bool dragging() const { return dragging_; }
    QWidget* centre() const { return centre_; }
    // Where the thumb stands for `value`, in the widget's coordinates.
    QPointF pointFor(double value) const;
    QSize sizeHint() const override { return {280, 280}; }

Q_SIGNALS:
    void valueChanged(double value);
    void dragEnded(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF ringRect() const;
    double ringWidth() const;
    bool onRing(QPointF point) const;
    // The value of the ring's point nearest to `point`.
    double valueAt(QPointF point) const;
    void moveTo(QPointF point);

    QWidget* centre_;
    Look look_;
    double value_;
    bool dragging_ = false;
};

} // namespace halvoro
