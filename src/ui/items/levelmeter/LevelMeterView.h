#pragma once

#include <QRectF>
#include <QWidget>

namespace halvoro {

class LevelMeter;

// The height of a tank's fill for `level` percent of a tank `tankHeight` high: nothing while the
// level is unknown, and never more than the tank nor less than nothing.
qreal tankFillHeight(const LevelMeter& meter, qreal tankHeight);

// A level meter's tile: a narrow tank, centred, filled blue from the bottom to the level (an
// unknown level leaves it empty and paler); the region dialog's tile writes the level beside it.
// It reads the meter at each paint.
class LevelMeterView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kTankWidth = 19;
    static constexpr qreal kTankHeight = 150;

    LevelMeterView(const LevelMeter& meter, bool withText, QWidget* parent = nullptr);

    // The tank within the current size, and its fill.
    QRectF tankRect() const;
    QRectF fillRect() const;
    // The text beside the tank, empty when none shows.
    QString text() const;

    QSize sizeHint() const override { return {120, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LevelMeter& meter_;
    bool withText_;
};

} // namespace halvoro
