/*
 * Shows a child widget through a section whose height follows factor_, a fraction from 0 to 1. A
 * changed flag goes to runExpandCheck(), which starts the animation or turns it round. Each value
 * the animation reports is stored in factor_, makes the parent layout ask sizeHint() again and has
 * place() set the child anew.
 */
#include "ui/toolkit/controls/ExpandableSection.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <cmath>

namespace halvoro {

ExpandableSection::ExpandableSection(QWidget* child, bool expand, QWidget* parent)
    : QWidget(parent), child_(child), expand_(expand), animation_(new QVariantAnimation(this)) {
    child_->setParent(this);
    animation_->setDuration(500);
    QEasingCurve ease(QEasingCurve::BezierSpline);
    ease.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    animation_->setEasingCurve(ease);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        factor_ = value.toDouble();
        updateGeometry();
        place();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    place();
    runExpandCheck();
}

void ExpandableSection::setExpand(bool expand) {
    if (expand == expand_) return;
    expand_ = expand;
    runExpandCheck();
}

void ExpandableSection::settle() {
    // Stopped first, or the next tick would overwrite the final factor_.
    animation_->stop();
    factor_ = expand_ ? 1.0 : 0.0;
    updateGeometry();
    place();
}

void ExpandableSection::runExpandCheck() {
    const auto direction = expand_ ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    // factor_ begins at 0 whatever the flag, so a section made closed returns here and one made
    // open runs up to 1.
    const bool atEnd = expand_ ? factor_ >= 1.0 : factor_ <= 0.0;
    if (atEnd) return;
    // A running animation turns round where it stands.
    animation_->setDirection(direction);
    if (animation_->state() == QAbstractAnimation::Running) return;
    animation_->setCurrentTime(expand_ ? 0 : animation_->duration());
    animation_->start();
}

QSize ExpandableSection::sizeHint() const {
    const QSize full = child_->sizeHint();
    // A child 200 high at factor_ 0.25 gives 50, and the fixed vertical policy holds the section
    // to that height.
    return {full.width(), static_cast<int>(std::round(full.height() * factor_))};
}

QSize ExpandableSection::minimumSizeHint() const {
    return {child_->minimumSizeHint().width(), sizeHint().height()};
}

void ExpandableSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ExpandableSection::place() {
    // The child keeps its full height; only its lower part shows while the section is short.
    const int full = child_->sizeHint().height();
    // In a section 50 high, a child 200 high starts at y -150, so its last 50 pixels show.
    child_->setGeometry(0, height() - full, width(), full);
}

} // namespace halvoro
