/*
 * Shrinks one line of text until it fits, either as a font for a given box or as a widget that
 * fits its own width. The widget stores only the wanted size and works out the shown one from the
 * current width whenever it paints, so a resize needs no bookkeeping. Its size hints are measured
 * at the wanted size, never at the shrunk one, so shrinking does not feed back into the layout.
 */
#include "ui/toolkit/controls/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace halvoro {
namespace {

// Shrunk text takes the next smaller size of one ladder: labels cut down side by side end at a
// few shared sizes rather than each at its own.
int onLadder(int pixels) {
    // 23 becomes 20 and 40 becomes 32. Below 10 the size is kept as it is, but at least 1, since a
    // pixel size must be positive.
    for (const int step : {32, 28, 24, 20, 18, 16, 14, 12, 11, 10})
        if (step <= pixels) return step;
    return std::max(1, pixels);
}

} // namespace

QFont fontFittedTo(const QString& text, QFont font, const QSizeF& box) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    // Empty text has no width to divide by.
    if (width <= 0 || height <= 0) return font;
    // Text 200 wide at 28 pixels in a box 150 wide gives 0.75, so 21 pixels, which the ladder
    // lowers to 20.
    const double scale = std::min({1.0, box.width() / width, box.height() / height});
    if (scale >= 1.0) return font;
    // A font set in points reports -1 here; it is scaled directly, without the ladder.
    if (font.pixelSize() > 0)
        font.setPixelSize(onLadder(static_cast<int>(font.pixelSize() * scale)));
    else
        font.setPointSizeF(std::max(0.5, font.pointSizeF() * scale));
    return font;
}

FittedLabel::FittedLabel(const QString& text, int pixelSize, const QColor& colour, QWidget* parent)
    : QWidget(parent), text_(text), pixelSize_(pixelSize), colour_(colour) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

FittedLabel::FittedLabel(const QString& text, int pixelSize, QWidget* parent)
    : QWidget(parent), text_(text), pixelSize_(pixelSize) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittedLabel::setText(const QString& text) {
    text_ = text;
    // The size hint is measured from the text, so the layout has to ask again.
    updateGeometry();
    update();
}

void FittedLabel::setBold(bool bold) {
    bold_ = bold;
    update();
}

void FittedLabel::setColor(std::optional<QColor> colour) {
    colour_ = colour;
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QFont FittedLabel::fontAt(qreal pixelSize) const {
    QFont f = font();
    f.setPixelSize(qMax(1, int(pixelSize)));
    f.setBold(bold_);
    return f;
}

qreal FittedLabel::fittedPixelSize() const {
    const qreal natural = QFontMetricsF(fontAt(pixelSize_)).horizontalAdvance(text_);
    // Text that fits keeps its exact size, even one between two steps of the ladder.
    if (natural <= width() || natural <= 0) return pixelSize_;
    return onLadder(static_cast<int>(pixelSize_ * width() / natural));
}

QFont FittedLabel::shownFont() const {
    return fontAt(fittedPixelSize());
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(fontAt(pixelSize_));
    // Rounded up, so that a label given its hint is not a fraction too narrow and shrunk for it.
    return QSize(qCeil(metrics.horizontalAdvance(text_)), qCeil(metrics.height()));
}

QSize FittedLabel::minimumSizeHint() const {
    // Width 0 lets a layout squeeze the label; the text then shrinks instead of holding the row
    // wide.
    return QSize(0, sizeHint().height());
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(shownFont());
    painter.setPen(colour_.value_or(palette().color(QPalette::WindowText)));
    // The text reads in the label's own direction: a right-to-left dialog keeps a Persian title
    // right to left in an English application too.
    painter.setLayoutDirection(layoutDirection());
    painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, text_);
}

} // namespace halvoro
