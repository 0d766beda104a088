/*
 * Paints one line of text, shrinking its font when the widget is too small. The base font, built
 * from the stored pixel size and weight, feeds the size hints, while the shrunk font is worked out
 * afresh from the current size on painting.
 */
#include "ui/toolkit/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace halvoro {

QFont fontFittedTo(const QString& text, QFont font, const QSizeF& box) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    // Empty text has no width, so this also prevents a division by zero.
    if (width <= 0 || height <= 0) return font;
    // Text 200 wide and 25 high in a 100 by 50 box gives min(1, 0.5, 2) = 0.5, so 20 pixels become
    // 10.
    const double scale = std::min({1.0, box.width() / width, box.height() / height});
    if (scale >= 1.0) return font;
    // pixelSize() is -1 for a font set in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    else
        font.setPointSizeF(std::max(0.5, font.pointSizeF() * scale));
    return font;
}

FittedLabel::FittedLabel(const QString& text, int pixelSize, QWidget* parent)
    : QWidget(parent), text_(text), pixelSize_(pixelSize) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittedLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void FittedLabel::setBold(bool bold) {
    bold_ = bold;
    update();
}

void FittedLabel::setColor(std::optional<QColor> color) {
    color_ = color;
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QFont FittedLabel::baseFont() const {
    QFont f = font();
    f.setPixelSize(pixelSize_);
    f.setBold(bold_);
    return f;
}

QFont FittedLabel::shownFont() const {
    return fontFittedTo(text_, baseFont(), size());
}

QSize FittedLabel::sizeHint() const {
    const QFontMetrics metrics(baseFont());
    return {metrics.horizontalAdvance(text_) + 2, metrics.height()};
}

// A minimum width of zero lets a layout squeeze the label, and the text then shrinks.
QSize FittedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(baseFont()).height() / 2};
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(shownFont());
    painter.setPen(color_.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, text_);
}

} // namespace halvoro
