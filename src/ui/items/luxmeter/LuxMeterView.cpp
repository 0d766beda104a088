/*
 * Paints a light meter as a dial, a turned needle and a label across the bottom. Each paint first
 * makes sure that the two cached pictures fit the current square, then draws the dial, the needle
 * rotated about the square's centre, and the text over both. The meter is held by reference and
 * must outlive the widget.
 */
#include "ui/items/luxmeter/LuxMeterView.h"

#include "core/model/items/common/ReadingText.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {
constexpr int kLuxTextPoints = 20;
constexpr qreal kFullTurn = 270;
} // namespace

LuxMeterView::LuxMeterView(const LuxMeter& meter, QWidget* parent)
    : QWidget(parent), meter_(meter), dial_(imagePath(ImagesList::LuxMeterMain)),
      needle_(imagePath(ImagesList::LuxMeterGage)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

qreal LuxMeterView::needleDegrees(const LuxMeter& meter) {
    // A lux of 50 turns the needle by 135 degrees and 100 by 270. Nothing is clamped, so 120 would
    // turn it by 324.
    return static_cast<qreal>(meter.lux) * kFullTurn / 100;
}

QString LuxMeterView::text(const LuxMeter& meter) {
    // A zero percentage beside a nonzero lux value marks a meter that reports lux; when both are
    // zero the label is a percentage.
    if (meter.lux == 0 && meter.luxValue != 0)
        return withUnit(QString::fromStdString(readingText(meter.luxValue)),
                        QStringLiteral(" lux"));
    return withUnit(QString::number(meter.lux), QStringLiteral("%"));
}

void LuxMeterView::prepare(int side) {
    const qreal ratio = devicePixelRatioF();
    // The pictures are sized in device pixels: a side of 120 at a ratio of 1.5 makes them 180 by
    // 180.
    const QSize size(qRound(side * ratio), qRound(side * ratio));
    if (dialPicture_.size() == size && dialPicture_.devicePixelRatio() == ratio) return;
    const auto render = [&size, ratio](QSvgRenderer& vector) {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        vector.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        // The ratio is set only after painting, because the drawing above works in raw pixels; set
        // earlier, it would scale the drawing a second time.
        picture.setDevicePixelRatio(ratio);
        return picture;
    };
    dialPicture_ = render(dial_);
    needlePicture_ = render(needle_);
}

void LuxMeterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    prepare(side);
    painter.drawPixmap(square.topLeft(), dialPicture_);
    painter.save();
    // The painter's origin moves to the centre, turns there and moves back, so the needle pivots
    // on the dial's middle. Its picture covers the same square as the dial's.
    painter.translate(square.center());
    painter.rotate(needleDegrees(meter_));
    painter.translate(-square.center());
    painter.drawPixmap(square.topLeft(), needlePicture_);
    // Without this the label would be drawn turned with the needle.
    painter.restore();

    const QRectF label(0, height() * 4 / 5.0, width(), height() / 5.0);
    const QString shown = text(meter_);
    QFont font = painter.font();
    // The size falls a point at a time from 20 and stops at 6, even if the text is still too large
    // for the label.
    font.setPointSize(kLuxTextPoints);
    // Shrunk until it fits.
    while (font.pointSizeF() > 6 && (QFontMetricsF(font).horizontalAdvance(shown) > label.width() ||
                                     QFontMetricsF(font).height() > label.height()))
        font.setPointSizeF(font.pointSizeF() - 1);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, shown);
}

} // namespace halvoro
