#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace halvoro {

class LuxMeter;

// A light meter's dial: the needle turned by lux × 270 / 100 degrees over the dial, and along the
// bottom the percentage, or the lux of a meter that reports lux ("523.0 lux"). It reads the
// meter at each paint.
class LuxMeterView : public QWidget {
    Q_OBJECT
public:
    explicit LuxMeterView(const LuxMeter& meter, QWidget* parent = nullptr);

    static qreal needleDegrees(const LuxMeter& meter);
    static QString text(const LuxMeter& meter);

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LuxMeter& meter_;
    QSvgRenderer dial_;
    QSvgRenderer needle_;
};

} // namespace halvoro
