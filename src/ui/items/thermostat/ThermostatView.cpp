/*
 * Paints a thermostat's tile: a picture with its reading for temperature and for humidity, or one
 * joint picture when the sensor has neither. shown decides what there is to display, rows and
 * rowIn turn it into rectangles and a type size, and paintEvent draws the result. The layout is
 * worked out anew at each paint and not stored.
 */
#include "ui/items/thermostat/ThermostatView.h"

#include "core/model/items/thermostat/Thermostat.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace halvoro {
namespace {
constexpr int kThermostatViewMargin = 2;
constexpr int kThermostatViewGap = 5;
constexpr int kTextHeight = 30;

// Scales the picture to the largest size that fits the box without distortion and centres it: a
// picture twice as wide as high fills a 40 by 40 box as 40 by 20.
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

// An empty text means that the sensor lacks that quantity; rows relies on this to leave its row
// out.
ThermostatView::Shown ThermostatView::shown() const {
    if (!sensor_.hasHumidity() && !sensor_.hasTemp()) return {.pictureOnly = true};
    return {.pictureOnly = false,
            .temperature = sensor_.hasTemp() ? QString::number(sensor_.temp, 'f', 1) : QString(),
            .humidity = sensor_.hasHumidity() ? QString::number(sensor_.hum, 'f', 1) : QString()};
}

ThermostatView::Row ThermostatView::rowIn(const QRectF& box, const QString& text) const {
    // The largest type up to 30 px at which the picture and the whole reading fit the row: a
    // small tile shrinks the type rather than cut a digit off.
    QFont font = this->font();
    font.setBold(true);
    // Type starts at 60% of the row's height: 12 px in a row of 20, and the full 30 px from a
    // height of 50. It is at least 1, as setPixelSize needs a positive size.
    int size = std::max(1, std::min(kTextHeight, int(box.height() * 0.6)));
    double side = 0;
    double advance = 0;
    for (;; --size) {
        font.setPixelSize(size);
        side = std::min(box.height(), size * 1.3);
        advance = QFontMetricsF(font).horizontalAdvance(text);
        // Size 1 ends the loop even if the text is still too wide.
        if (size == 1 || side + kThermostatViewGap + advance <= box.width()) break;
    }
    const double width = side + kThermostatViewGap + advance;
    // Centres picture and text together; a row too wide for the box starts at its left edge.
    const double left = box.left() + std::max(0.0, (box.width() - width) / 2);
    return {.picture = QRectF(left, box.center().y() - side / 2, side, side),
            .text = QRectF(left + side + kThermostatViewGap, box.top(), advance, box.height()),
            .font = font};
}

// Temperature belongs to the upper half and humidity to the lower, even when one of them is alone.
// A tile 64 px high leaves 60 inside the margins, so each row gets 30.
std::vector<ThermostatView::Row> ThermostatView::rows() const {
    const Shown now = shown();
    std::vector<Row> rows;
    if (now.pictureOnly) return rows;
    const QRectF area = QRectF(rect()).adjusted(kThermostatViewMargin, kThermostatViewMargin,
                                                -kThermostatViewMargin, -kThermostatViewMargin);
    const double half = area.height() / 2;
    for (const auto& [text, top] :
         {std::pair(now.temperature, area.top()), std::pair(now.humidity, area.top() + half)}) {
        if (text.isEmpty()) continue;
        Row row = rowIn(QRectF(area.left(), top, area.width(), half), text);
        row.reading = text;
        // The lower half marks humidity. The comparison is exact because the upper row's top is
        // the same area.top() value.
        row.humidity = top != area.top();
        rows.push_back(row);
    }
    return rows;
}

void ThermostatView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (shown().pictureOnly) {
        drawPicture(painter, alone_,
                    QRectF(rect()).adjusted(kThermostatViewMargin, kThermostatViewMargin,
                                            -kThermostatViewMargin, -kThermostatViewMargin));
        return;
    }
    // Readings run left to right in every language.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(textColor_);
    for (const Row& row : rows()) {
        drawPicture(painter, row.humidity ? humidity_ : temperature_, row.picture);
        painter.setFont(row.font);
        // AlignAbsolute keeps the text at the left whatever the layout direction, and TextDontClip
        // keeps a rounding difference in the measured width from cutting the last digit.
        painter.drawText(row.text,
                         Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         row.reading);
    }
}

} // namespace halvoro
