#include "ui/items/thermostat/ThermostatView.h"

#include "core/model/items/thermostat/Thermostat.h"
#include "ui/toolkit/ImageAssets.h"

#include <QPainter>

namespace halvoro {
namespace {
constexpr int kThermostatViewMargin = 2;
constexpr int kThermostatViewGap = 5;
constexpr int kTextHeight = 30;

void drawPicture(QPainter& painter, QSvgRenderer& picture, const QRectF& box) {
    const QSizeF size = QSizeF(picture.defaultSize()).scaled(box.size(), Qt::KeepAspectRatio);
    picture.render(&painter, QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size));
}
} // namespace

ThermostatView::ThermostatView(const Thermostat& sensor, const QColor& textColor, QWidget* parent)
    : QWidget(parent), sensor_(sensor), textColor_(textColor),
      alone_(imagePath(ImagesList::TempHumidity)), temperature_(imagePath(ImagesList::Temperature)),
      humidity_(imagePath(ImagesList::Humidity)) {
    setMinimumSize(24, 24);
}

ThermostatView::Shown ThermostatView::shown() const {
    if (!sensor_.hasHumidity() && !sensor_.hasTemp()) return {.pictureOnly = true};
    return {.pictureOnly = false,
            .temperature = sensor_.hasTemp() ? QString::number(sensor_.temp, 'f', 1) : QString(),
            .humidity = sensor_.hasHumidity() ? QString::number(sensor_.hum, 'f', 1) : QString()};
}

void ThermostatView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Shown now = shown();
    const QRectF area = QRectF(rect()).adjusted(kThermostatViewMargin, kThermostatViewMargin,
                                                -kThermostatViewMargin, -kThermostatViewMargin);
    if (now.pictureOnly) {
        drawPicture(painter, alone_, area);
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(std::min(kTextHeight, int(area.height() / 2 * 0.6)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(textColor_);
    // Readings run left to right in every language.
    const auto row = [&](const QRectF& box, QSvgRenderer& picture, const QString& text) {
        if (text.isEmpty()) return;
        const QFontMetricsF metrics(font);
        const double side = std::min(box.height(), double(font.pixelSize()) * 1.3);
        const double width = side + kThermostatViewGap + metrics.horizontalAdvance(text);
        const double left = box.left() + std::max(0.0, (box.width() - width) / 2);
        drawPicture(painter, picture, QRectF(left, box.center().y() - side / 2, side, side));
        painter.drawText(QRectF(left + side + kThermostatViewGap, box.top(),
                                box.right() - left - side - kThermostatViewGap, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    const double half = area.height() / 2;
    row(QRectF(area.left(), area.top(), area.width(), half), temperature_, now.temperature);
    row(QRectF(area.left(), area.top() + half, area.width(), half), humidity_, now.humidity);
}

} // namespace halvoro
