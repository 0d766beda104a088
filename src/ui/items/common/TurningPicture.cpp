/*
 * Draws a picture fitted to the widget and rotates it while it is turning. Both `restart()` and
 * showing the widget lead to `run()`, which starts the animation only if the picture is turning
 * and visible; the animation feeds `angle_`, which painting uses.
 */
#include "ui/items/common/TurningPicture.h"

#include <QPainter>
#include <QVariantAnimation>

namespace halvoro {

// A state such as 2 gives no value, so it can be told from stopped.
std::optional<bool> runningOf(std::int64_t state) {
    if (state == 1) return true;
    if (state == 0) return false;
    return std::nullopt;
}

TurningPicture::TurningPicture(ImagesList image, QWidget* parent)
    : QWidget(parent), image_(image), renderer_(imagePath(image)) {
    setMinimumSize(8, 8);
}

void TurningPicture::setImage(ImagesList image) {
    if (image == image_) return;
    image_ = image;
    renderer_.load(imagePath(image));
    update();
}

void TurningPicture::setTurning(bool turning) {
    if (turning == turning_) return;
    restart(turning);
}

// Unlike `setTurning()`, this acts even when the state is unchanged. A turn starts upright, while
// stopping keeps the last angle.
void TurningPicture::restart(bool turning) {
    turning_ = turning;
    if (turning_) angle_ = 0;
    run();
    update();
}

void TurningPicture::setTurnMs(int turnMs) {
    if (turnMs == turnMs_) return;
    turnMs_ = turnMs;
    if (animation_) animation_->setDuration(turnMs_);
}

void TurningPicture::run() {
    // A turn asked for while hidden starts from `showEvent()`, when the widget already counts as
    // visible.
    if (!turning_ || !isVisible()) {
        if (animation_) animation_->stop();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(360.0);
        // Loops without end; 360 looks the same as 0, so there is no jump.
        animation_->setLoopCount(-1);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
    }
    animation_->stop();
    animation_->setDuration(turnMs_);
    animation_->start();
}

void TurningPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    run();
}

void TurningPicture::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    delete animation_;
}

void TurningPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 100 by 50 picture in a 200 square becomes 200 by 100, drawn from (-100, -50) so that it
    // turns about its centre.
    const QSizeF picture = renderer_.defaultSize().scaled(size(), Qt::KeepAspectRatio);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle_);
    renderer_.render(&painter,
                     QRectF(QPointF(-picture.width() / 2, -picture.height() / 2), picture));
}

} // namespace halvoro
