#include "ui/toolkit/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace halvoro {

FittedLabel::FittedLabel(const QString& text, int pixelSize, const QColor& colour, QWidget* parent)
    : QWidget(parent), text_(text), pixelSize_(pixelSize), colour_(colour) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FittedLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

QFont FittedLabel::fontAt(qreal pixelSize) const {
    QFont f = font();
    f.setPixelSize(qMax(1, int(pixelSize)));
    return f;
}

qreal FittedLabel::fittedPixelSize() const {
    const qreal natural = QFontMetricsF(fontAt(pixelSize_)).horizontalAdvance(text_);
    if (natural <= width() || natural <= 0) return pixelSize_;
    return pixelSize_ * width() / natural;
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(fontAt(pixelSize_));
    return QSize(qCeil(metrics.horizontalAdvance(text_)), qCeil(metrics.height()));
}

QSize FittedLabel::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fontAt(fittedPixelSize()));
    painter.setPen(colour_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

} // namespace halvoro
