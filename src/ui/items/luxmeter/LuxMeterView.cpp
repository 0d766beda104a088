#include "ui/items/luxmeter/LuxMeterView.h"

#include "core/model/items/common/ReadingText.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "ui/toolkit/ImageAssets.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kTextPoints = 20;
constexpr qreal kFullTurn = 270;
} // namespace

LuxMeterView::LuxMeterView(const LuxMeter& meter, QWidget* parent)
    : QWidget(parent), meter_(meter), dial_(imagePath(ImagesList::LuxMeterMain)),
      needle_(imagePath(ImagesList::LuxMeterGage)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

qreal LuxMeterView::needleDegrees(const LuxMeter& meter) {
    return static_cast<qreal>(meter.lux) * kFullTurn / 100;
}

QString LuxMeterView::text(const LuxMeter& meter) {
    if (meter.lux == 0 && meter.luxValue != 0)
        return QString::fromStdString(readingText(meter.luxValue)) + QStringLiteral(" lux");
    return QString::number(meter.lux) + QLatin1Char('%');
}

void LuxMeterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    dial_.render(&painter, square);
    painter.save();
    painter.translate(square.center());
    painter.rotate(needleDegrees(meter_));
    painter.translate(-square.center());
    needle_.render(&painter, square);
    painter.restore();

    const QRectF label(0, height() * 4 / 5.0, width(), height() / 5.0);
    const QString shown = text(meter_);
    QFont font = painter.font();
    font.setPointSize(kTextPoints);
    // Shrunk until it fits.
    while (font.pointSizeF() > 6 && (QFontMetricsF(font).horizontalAdvance(shown) > label.width() ||
                                     QFontMetricsF(font).height() > label.height()))
        font.setPointSizeF(font.pointSizeF() - 1);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, shown);
}

} // namespace halvoro
