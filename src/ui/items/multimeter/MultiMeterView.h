#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace halvoro {

class MultiMeter;

// The colour of a meter's quantity: current amber, voltage red, power blue, anything else red.
QColor quantityColour(std::int64_t type);

// A multimeter's gauge: a 240° arc from 150° to 30° (clockwise from three o'clock) over 0 to the
// meter's display maximum, banded in the quantity's colour, with a needle that eases to the value
// in a second. The full view (region dialogs) adds the scale and the value's text; the compact
// one (thumbnails) draws thinner and writes nothing. It reads the meter at each paint.
class MultiMeterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNeedleMs = 1000;
    static constexpr qreal kStartDegrees = 150;
    static constexpr qreal kSweepDegrees = 240;

    MultiMeterView(const MultiMeter& meter, bool full, QWidget* parent = nullptr);

    // The value's text: two decimals, a blank and the unit with its AC/DC mark ("230.00 V ~").
    static QString valueText(const MultiMeter& meter);
    // The text the view writes; empty on the compact view.
    QString text() const;
    QColor bandColour() const;
    // Where the needle points now, on the scale, and where it is heading.
    qreal needleValue() const { return needle_; }
    qreal targetValue() const { return target_; }
    bool moving() const;

    QSize sizeHint() const override { return full_ ? QSize(200, 200) : QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Starts the needle towards the meter's value when that moved.
    void follow();

    const MultiMeter& meter_;
    bool full_;
    qreal needle_ = 0;
    qreal target_ = 0;
    QVariantAnimation* animation_;
};

} // namespace halvoro
