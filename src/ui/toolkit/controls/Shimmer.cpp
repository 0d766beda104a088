/*
 * Draws a rounded block twice over, first in the base colour and then with a gradient whose place
 * follows a looping animation. Each step of the animation asks for a repaint, and paintEvent reads
 * the phase afresh. Showing and hiding the widget run and pause the animation.
 */
#include "ui/toolkit/controls/Shimmer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {

Shimmer::Shimmer(QColor base, QColor shine, int radius, QWidget* parent)
    : QWidget(parent), base_(base), shine_(shine), radius_(radius),
      sweep_(new QVariantAnimation(this)) {
    sweep_->setDuration(kSweepMs);
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

double Shimmer::phase() const {
    return sweep_->currentValue().toDouble();
}

void Shimmer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const qreal radius = radius_ < 0 ? std::min(width(), height()) / 2.0 : radius_;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, base_);
    // The band, half the width, travels from wholly before the block to wholly after it.
    const double band = width() / 2.0;
    // At a width of 200 the band is 100 and its middle runs from -100 to 300, so the loop restarts
    // while the band is out of sight.
    double middle = -band + phase() * (width() + 2 * band);
    if (layoutDirection() == Qt::RightToLeft) middle = width() - middle;
    QLinearGradient gradient(middle - band / 2, 0, middle + band / 2, 0);
    QColor clear = shine_;
    clear.setAlpha(0);
    // Past its two ends the gradient goes on in the end colours, here fully transparent, so the
    // base shows alone outside the band.
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.5, shine_);
    gradient.setColorAt(1, clear);
    painter.fillPath(shape, gradient);
}

void Shimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Resuming carries on from the phase at which hiding paused the sweep.
    if (sweep_->state() == QAbstractAnimation::Paused)
        sweep_->resume();
    else
        sweep_->start();
}

void Shimmer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (sweep_->state() == QAbstractAnimation::Running) sweep_->pause();
}

} // namespace halvoro
