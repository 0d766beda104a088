#include "ui/items/curtain/HorizontalDoorAnimation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {
namespace {
// The drawing's own box, stretched to the widget.
constexpr qreal kBox = 200;
} // namespace

HorizontalDoorAnimation::HorizontalDoorAnimation(QWidget* parent)
    : QWidget(parent), play_(new QVariantAnimation(this)) {
    play_->setStartValue(0.0);
    play_->setEndValue(1.0);
    play_->setDuration(kPlayMs);
    connect(play_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setMinimumSize(16, 16);
    setCursor(Qt::PointingHandCursor);
}

qreal HorizontalDoorAnimation::progress() const {
    return play_->state() == QAbstractAnimation::Stopped && play_->currentTime() == 0
               ? 0.0
               : play_->currentValue().toReal();
}

bool HorizontalDoorAnimation::playing() const {
    return play_->state() == QAbstractAnimation::Running;
}

qreal HorizontalDoorAnimation::openingAt(qreal progress) {
    const qreal t = std::clamp(progress, 0.0, 1.0);
    return t < 0.5 ? 2 * t : 2 * (1 - t);
}

void HorizontalDoorAnimation::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void HorizontalDoorAnimation::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    play_->stop();
    play_->start();
}

void HorizontalDoorAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / kBox, height() / kBox);
    const QColor frame(0x60, 0x7D, 0x8B);
    // The wall with the opening, and what lies beyond it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEC, 0xEF, 0xF1));
    painter.drawRect(QRectF(10, 50, 180, 130));
    painter.setBrush(QColor(0xA5, 0xD6, 0xA7));
    painter.drawRect(QRectF(40, 80, 120, 100));
    painter.setBrush(QColor(0x90, 0xA4, 0xAE));
    painter.drawRect(QRectF(4, 40, 192, 14));
    // The gate slides right, behind the wall, by its opening.
    const qreal shift = 116 * openingAt(progress());
    painter.save();
    painter.setClipRect(QRectF(40, 0, 160, kBox));
    const QRectF gate(40 + shift, 80, 120, 100);
    painter.setBrush(QColor(0x78, 0x90, 0x9C));
    painter.setPen(QPen(frame, 4));
    painter.drawRect(gate);
    painter.setPen(QPen(QColor(0x45, 0x5A, 0x64), 5));
    for (qreal x = gate.left() + 15; x < gate.right() - 5; x += 15)
        painter.drawLine(QPointF(x, gate.top() + 6), QPointF(x, gate.bottom() - 6));
    painter.restore();
    // The wall beside the track hides the gate as it opens.
    painter.setPen(QPen(frame, 4));
    painter.setBrush(QColor(0xEC, 0xEF, 0xF1));
    painter.drawRect(QRectF(160, 80, 30, 100));
    painter.setPen(QPen(frame, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 182), QPointF(190, 182));
}

} // namespace halvoro
