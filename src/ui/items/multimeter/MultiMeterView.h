#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QTimer;

namespace halvoro {

class MultiMeter;

// The colour of a meter's quantity: current amber, voltage red, power blue, anything else red.
QColor quantityColour(std::int64_t type);

// A multimeter's gauge: a 240° arc from 150° to 30° (clockwise from three o'clock) over 0 to the
// meter's display maximum, banded in the quantity's colour, with a needle that eases to the value
// in a second. The full view (region dialogs) adds the scale and the value's text; the compact
// one (thumbnails) draws thinner and writes nothing. It reads the meter at each paint. A moving
// needle asks for its next frame a frame after the view was last painted; a tile that holds it
// answers through its own once-a-frame redraw, so that the needle's frames and the meter's
// reports share one paint a frame.
class MultiMeterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNeedleMs = 1000;
    static constexpr int kFrameMs = 16;
    static constexpr qreal kStartDegrees = 150;
    static constexpr qreal kSweepDegrees = 240;

    MultiMeterView(const MultiMeter& meter, bool full, QWidget* parent = nullptr);

    // The value's text: two decimals, a blank and the unit with its AC/DC mark ("230.00 V ~").
    static QString valueText(const MultiMeter& meter);
    // The text the view writes; empty on the compact view.
    QString text() const;
    QColor bandColour() const;
    // Where the needle points now, on the scale, and where it is heading.
    qreal needleValue() const;
    qreal targetValue() const { return target_; }
    bool moving() const;

    QSize sizeHint() const override { return full_ ? QSize(200, 200) : QSize(100, 100); }

Q_SIGNALS:
    // The needle's next frame is due; unheard, the view repaints itself.
    void frameWanted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Starts the needle towards the meter's value when that moved.
    void follow();

    const MultiMeter& meter_;
    bool full_;
    // The needle eases from `from_` to `target_` in the second since `since_`.
    qreal from_;
    qreal target_;
    QElapsedTimer since_;
    QEasingCurve ease_{QEasingCurve::InOutCubic};
    QTimer* frame_;
};

} // namespace halvoro
