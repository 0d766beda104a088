/*
 * One endlessly looping animation drives the whole row: its loop number says which slide is in
 * front and its time within the loop how far the move has gone. `position` turns both into one
 * number, and `place` lays out the slides from it on each tick and resize. `run` alone decides
 * whether the clock moves, and is called again whenever the slides, the visibility or the press
 * state change.
 */
#include "ui/toolkit/controls/Carousel.h"

#include <QEasingCurve>
#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace halvoro {

Carousel::Carousel(int slideWidth, QWidget* parent, int advanceMs, int slideMs)
    : QWidget(parent), slideWidth_(slideWidth), advanceMs_(advanceMs), slideMs_(slideMs),
      motion_(new QVariantAnimation(this)) {
    motion_->setDuration(advanceMs_ + slideMs_);
    motion_->setStartValue(0.0);
    motion_->setEndValue(1.0);
    motion_->setLoopCount(-1);
    connect(motion_, &QVariantAnimation::valueChanged, this, [this] { place(); });
    connect(motion_, &QAbstractAnimation::currentLoopChanged, this, [this] { place(); });
    installEventFilter(this);
}

void Carousel::setSlides(std::vector<QWidget*> slides) {
    // The old slides are deleted before the new ones are taken, so `slides` must not contain one
    // the carousel still holds.
    for (QWidget* old : slides_)
        delete old;
    slides_ = std::move(slides);
    for (QWidget* slide : slides_) {
        slide->setParent(this);
        holdPresses(slide);
        slide->show();
    }
    // From the stopped state `run` starts afresh; a paused motion would only resume where it was.
    motion_->stop();
    run();
    place();
}

// Presses go to the innermost widget, so each descendant is watched too. Children added to a slide
// later are not.
void Carousel::holdPresses(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

int Carousel::current() const {
    if (slides_.empty()) return 0;
    return int(std::floor(position())) % slideCount();
}

bool Carousel::paused() const {
    return motion_->state() != QAbstractAnimation::Running;
}

double Carousel::position() const {
    const int inPeriod = motion_->currentLoopTime();
    // Negative during the wait, so clamped to 0. With the default times, 4400 ms into loop 2 gives
    // 400 / 800 = 0.5, eased to 0.5, and the position is 2.5.
    const double moved = std::clamp(double(inPeriod - advanceMs_) / slideMs_, 0.0, 1.0);
    return motion_->currentLoop() + QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(moved);
}

void Carousel::run() {
    const bool moves = slideCount() > 1 && isVisible() && !pressed_;
    if (!moves) {
        // Pausing rather than stopping keeps the place, even halfway through a move.
        if (motion_->state() == QAbstractAnimation::Running) motion_->pause();
        return;
    }
    if (motion_->state() == QAbstractAnimation::Paused)
        motion_->resume();
    else if (motion_->state() == QAbstractAnimation::Stopped)
        motion_->start();
}

void Carousel::place() {
    const int count = slideCount();
    if (count == 0) return;
    const double front = position();
    const double centre = (width() - slideWidth_) / 2.0;
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    for (int index = 0; index < count; ++index) {
        // How many slides after the front one it comes, wrapped so that the one before stays at
        // the other side: from -1 up to the count less one.
        double offset = std::fmod(index - front, double(count));
        if (offset < 0) offset += count;
        if (offset >= count - 1 && count > 1) offset -= count;
        const double step = mirrored ? -offset : offset;
        slides_[std::size_t(index)]->setGeometry(int(std::lround(centre + step * slideWidth_)), 0,
                                                 slideWidth_, height());
    }
}

void Carousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void Carousel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    run();
}

void Carousel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    run();
}

bool Carousel::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::TouchBegin || type == QEvent::TouchEnd || type == QEvent::TouchCancel) {
        pressed_ = type == QEvent::MouseButtonPress || type == QEvent::TouchBegin;
        run();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvoro
