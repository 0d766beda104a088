#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace halvoro {

class LuxMeter;

// A light meter's dial: the needle turned by lux × 270 / 100 degrees over the dial, and along the
// bottom the percentage, or the lux of a meter that reports lux ("523.0 lux"). It reads the
// meter at each paint. The dial and the needle are drawn from pictures of them made once per
// size: drawing the vectors at every report of a busy meter held up the page.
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
    // The dial's and the needle's pictures for a square of `side`, made anew when it changes.
    void prepare(int side);

    const LuxMeter& meter_;
    QSvgRenderer dial_;
    QSvgRenderer needle_;
    QPixmap dialPicture_;
    QPixmap needlePicture_;
};

} // namespace halvoro
