/*
 * Runs a drag-to-confirm control as a state machine over phase_, with enter making each change and
 * starting or stopping the ring's animations. A drag ends in a slide, whose finish enters the
 * phase stored in afterSlide_: Waiting or Resting. Waiting lasts until finish is called; then
 * grow_ runs forward for Finishing and backward for Resetting before the control rests. The mouse
 * handlers, the slide and the painting share offset_, the knob's travel. Painting works from
 * phase_, offset_ and the animations' current values.
 */
#include "ui/toolkit/controls/SlideToConfirm.h"

#include "ui/shell/ThemeManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {
// The space around the resting knob: (60 - 56) / 2 = 2 pixels.
constexpr qreal kKnobGap = (SlideToConfirm::kBarHeight - SlideToConfirm::kKnob) / 2.0;
constexpr int kResetMs = 300;
constexpr int kSpinner = 30;

// `colour` at `alpha` of its own opacity.
QColor faded(QColor colour, qreal alpha) {
    // Multiplies the colour's own opacity, so an ink of 0.5 faded by 0.35 comes to 0.175.
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}
} // namespace

SlideToConfirm::SlideToConfirm(const QString& label, const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), label_(label), ink_(theme.textColor), surface_(theme.dialogBackground),
      slide_(new QVariantAnimation(this)), pulse_(new QVariantAnimation(this)),
      grow_(new QVariantAnimation(this)) {
    setLayoutDirection(Qt::LeftToRight);
    setMinimumHeight(kRingMax);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);

    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        offset_ = value.toReal();
        update();
    });
    // Reads afterSlide_ when the slide ends, so slideKnob can choose a different next phase each
    // time.
    connect(slide_, &QVariantAnimation::finished, this, [this] { enter(afterSlide_); });

    // In and out, 600 ms each way, until the wait ends.
    pulse_->setDuration(2 * kPulseMs);
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });

    grow_->setStartValue(0.0);
    grow_->setEndValue(1.0);
    connect(grow_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // One animation serves both the growth and the shrinking, so phase_ tells which of them has
    // ended. The phase is back at Resting before `rested` is told.
    connect(grow_, &QVariantAnimation::finished, this, [this] {
        if (phase_ == Phase::Finishing) return enter(Phase::Resetting);
        enter(Phase::Resting);
        Q_EMIT rested();
    });
}

QRectF SlideToConfirm::barRect() const {
    return QRectF(0, (height() - kBarHeight) / 2.0, width(), kBarHeight);
}

QRectF SlideToConfirm::labelRect() const {
    // At a width of 300 this spans x 57 to 297, beginning about where the resting knob ends.
    return barRect().adjusted(1 + kKnob, 1, -1 - kKnobGap, -1);
}

qreal SlideToConfirm::maxOffset() const {
    // At a width of 320 the knob can travel 260. The floor of 0 keeps the bounds of the clamps in
    // the mouse handlers in order on a very narrow widget.
    return std::max<qreal>(0, width() - kKnob - 2 * kKnobGap);
}

QRectF SlideToConfirm::knobRect() const {
    const QRectF bar = barRect();
    return QRectF(bar.left() + kKnobGap + offset_, bar.top() + kKnobGap, kKnob, kKnob);
}

qreal SlideToConfirm::threshold() const {
    // At a width of 320 this is 180 of the 260 pixels of travel.
    return 0.75 * width() - kBarHeight;
}

qreal SlideToConfirm::labelOpacity() const {
    const qreal far = maxOffset();
    // Without room to travel the label stays opaque, which also avoids dividing by zero.
    return far > 0 ? std::clamp(1 - offset_ / far, 0.0, 1.0) : 1.0;
}

void SlideToConfirm::finish() {
    if (phase_ == Phase::Waiting) enter(Phase::Finishing);
}

void SlideToConfirm::slideKnob(qreal offset, Phase then) {
    afterSlide_ = then;
    slide_->stop();
    // Starts at the knob's present place, so it glides on from where it was let go.
    slide_->setStartValue(offset_);
    slide_->setEndValue(offset);
    slide_->start();
}

void SlideToConfirm::enter(Phase phase) {
    phase_ = phase;
    switch (phase) {
    case Phase::Resting:
        offset_ = 0;
        setCursor(Qt::OpenHandCursor);
        break;
    case Phase::Waiting:
        setCursor(Qt::ArrowCursor);
        pulse_->start();
        // Told after the phase is set and the pulse started, so a listener that calls finish at
        // once finds the control Waiting.
        Q_EMIT confirmed();
        break;
    case Phase::Finishing:
        // The stopped pulse keeps its last value, from which paintRing grows the ring without a
        // jump in size.
        pulse_->stop();
        grow_->setDuration(kGrowMs);
        grow_->setDirection(QAbstractAnimation::Forward);
        grow_->start();
        break;
    case Phase::Resetting:
        // The knob stood at the far end throughout the wait; it goes back now so that the bar
        // fades in already at rest, with its label opaque.
        offset_ = 0;
        grow_->setDuration(kResetMs);
        // Started backward, the animation begins at its end, so the growth falls from 1 to 0.
        grow_->setDirection(QAbstractAnimation::Backward);
        grow_->start();
        break;
    case Phase::Dragging:
    case Phase::Returning:
    case Phase::Completing:
        break;
    }
    update();
}

void SlideToConfirm::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Only a drag that starts where the knob rests takes it.
    if (phase_ != Phase::Resting || event->button() != Qt::LeftButton ||
        at.x() > barRect().width() / 4 || !barRect().contains(at)) {
        // Hands the press on to the parent widget.
        event->ignore();
        return;
    }
    // Pressed at x 30, the grip is 30, so a pointer at x 100 puts the knob at 70 and it doesn't
    // jump to the pointer.
    grip_ = at.x() - offset_;
    setCursor(Qt::ClosedHandCursor);
    enter(Phase::Dragging);
}

void SlideToConfirm::mouseMoveEvent(QMouseEvent* event) {
    if (phase_ != Phase::Dragging) return;
    offset_ = std::clamp(event->position().x() - grip_, 0.0, maxOffset());
    update();
}

void SlideToConfirm::mouseReleaseEvent(QMouseEvent* event) {
    if (phase_ != Phase::Dragging) return;
    offset_ = std::clamp(event->position().x() - grip_, 0.0, maxOffset());
    setCursor(Qt::OpenHandCursor);
    if (offset_ > threshold()) {
        // Leaving Dragging first makes mouseMoveEvent ignore further moves, so that only the slide
        // writes offset_.
        enter(Phase::Completing);
        slideKnob(maxOffset(), Phase::Waiting);
    } else {
        enter(Phase::Returning);
        slideKnob(0, Phase::Resting);
    }
}

void SlideToConfirm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (phase_) {
    case Phase::Resting:
    case Phase::Dragging:
    case Phase::Returning:
    case Phase::Completing:
        paintBar(painter, 1);
        break;
    case Phase::Waiting:
    case Phase::Finishing:
        paintRing(painter);
        break;
    case Phase::Resetting:
        // The grown ring shrinks away as the bar comes back.
        paintRing(painter);
        // The growth is falling here, so the bar's opacity rises from 0 to 1.
        paintBar(painter, 1 - grow_->currentValue().toReal());
        break;
    }
}

void SlideToConfirm::paintBar(QPainter& painter, qreal opacity) {
    painter.save();
    painter.setOpacity(opacity);
    // Inset by half the 2 pixel pen, so the outline stays inside the widget.
    const QRectF bar = barRect().adjusted(1, 1, -1, -1);
    const qreal radius = kBarHeight / 2.0;
    painter.setPen(QPen(faded(ink_, 0.35), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bar, radius, radius);

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    // setOpacity replaces the earlier value, so the bar's opacity has to be multiplied in again.
    painter.setOpacity(opacity * labelOpacity());
    painter.setPen(ink_);
    painter.drawText(labelRect(), Qt::AlignCenter, label_);

    painter.setOpacity(opacity);
    const QRectF knob = knobRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink_);
    painter.drawEllipse(knob);
    // A forward arrow: a shaft and a head.
    const QPointF c = knob.center();
    // The arrow's measures are for a knob of 56 pixels and scale with kKnob.
    const qreal s = kKnob / 56.0;
    painter.setPen(QPen(surface_, 4 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(c + QPointF(-11 * s, 0), c + QPointF(11 * s, 0));
    QPainterPath head;
    head.moveTo(c + QPointF(2 * s, -9 * s));
    head.lineTo(c + QPointF(11 * s, 0));
    head.lineTo(c + QPointF(2 * s, 9 * s));
    painter.drawPath(head);
    painter.restore();
}

void SlideToConfirm::paintRing(QPainter& painter) {
    painter.save();
    const QPointF centre = rect().center();
    const qreal pulse = pulse_->currentValue().toReal();
    // While waiting, grow_ has not been started for this round, so its value is left out.
    const qreal grown = phase_ == Phase::Waiting ? 0 : grow_->currentValue().toReal();
    const qreal diameter = kRingMin + (kRingMax - kRingMin) * pulse;
    // Growing, the ring stretches into the bar's whole length, at the bar's height.
    const qreal ringWidth = diameter + (width() - diameter) * grown;
    const qreal ringHeight = diameter + (kBarHeight - diameter) * grown;
    const QRectF ring(centre.x() - ringWidth / 2, centre.y() - ringHeight / 2, ringWidth,
                      ringHeight);
    painter.setPen(QPen(faded(ink_, 0.8), 3));
    painter.setBrush(faded(ink_, (40 + 60 * grown) / 255));
    painter.drawRoundedRect(ring.adjusted(1.5, 1.5, -1.5, -1.5), ringHeight / 2, ringHeight / 2);
    if (phase_ == Phase::Waiting) {
        // The spinner turns twice a pulse cycle.
        const qreal turn = pulse_->currentTime() / qreal(2 * kPulseMs);
        const QRectF spinner(centre.x() - kSpinner / 2.0, centre.y() - kSpinner / 2.0, kSpinner,
                             kSpinner);
        painter.setPen(QPen(ink_, 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree and negative ones turn clockwise: 300 ms into a
        // cycle, turn is 0.25 and the arc has gone round 180 degrees. A cycle makes two whole
        // turns, so the next one joins on smoothly.
        painter.drawArc(spinner, int(-turn * 720 * 16), 270 * 16);
    }
    painter.restore();
}

} // namespace halvoro
