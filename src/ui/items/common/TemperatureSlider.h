#pragma once

#include "ui/items/common/GradientRectSliderTrackShape.h"

#include <QWidget>

namespace halvoro {

// A colour-temperature slider from 0 to `max` in whole steps: a track of `trackHeight` painted
// from light blue through white to orange and a white round thumb. It runs left to right in
// every language. A press moves the thumb to the pointer and a drag follows it; `released`
// tells the value when the pointer lets go.
class TemperatureSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr double kThumbRadius = 12;

    TemperatureSlider(int max, double trackHeight, QWidget* parent = nullptr);

    int value() const { return value_; }
    // Moves the thumb without telling anyone; ignored while the user holds it.
    void setValue(int value);
    bool dragging() const { return dragging_; }
    // The thumb's centre for `value`, in the widget's coordinates.
    QPointF pointFor(int value) const;
    QSize sizeHint() const override { return {240, int(2 * kThumbRadius) + 8}; }

Q_SIGNALS:
    void moved(int value);
    void released(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF trackRect() const;
    void moveTo(double x);

    int max_;
    double trackHeight_;
    int value_ = 0;
    bool dragging_ = false;
    GradientRectSliderTrackShape track_;
};

} // namespace halvoro
