/*
 * Turns a button's icon once round per click, driven by an animation from 0 to 1.
 * TurningIconButton paints the turned icon itself, while turnIconOnPress gives an existing button
 * a newly drawn icon at each step. Both count the turn only while the animation runs, so the icon
 * is upright at rest. An animation passed in keeps its owner and can drive several buttons
 * together.
 */
#include "ui/toolkit/controls/TurningIconButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QVariantAnimation>

namespace halvoro {

QVariantAnimation* TurningIconButton::makeTurn(QObject* owner, int turnMs) {
    auto* turn = new QVariantAnimation(owner);
    turn->setStartValue(0.0);
    turn->setEndValue(1.0);
    turn->setDuration(turnMs);
    return turn;
}

// A null `turn` gives the button an animation of its own; one passed in must outlive the button's
// painting, which reads it.
TurningIconButton::TurningIconButton(const QIcon& icon, int side, QVariantAnimation* turn,
                                     QWidget* parent)
    : QToolButton(parent), picture_(icon), turn_(turn ? turn : makeTurn(this)) {
    setAutoRaise(true);
    setIconSize(QSize(side, side));
    setCursor(Qt::PointingHandCursor);
    // The style draws the frame only; the icon is painted turned.
    setIcon(icon);
    // Leaves 4 pixels around the icon: a side of 24 makes a button of 32.
    setFixedSize(side + 8, side + 8);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QToolButton::clicked, this, [this] {
        // start does nothing on a running animation, so the stop is what lets a click in mid-turn
        // begin again from 0.
        turn_->stop();
        turn_->start();
    });
}

qreal TurningIconButton::turned() const {
    return turn_->state() == QAbstractAnimation::Running ? turn_->currentValue().toReal() : 0.0;
}

void TurningIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Emptied in the style option only; the button keeps its own icon and text.
    option.icon = QIcon();
    option.text.clear();
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF side = iconSize();
    // With the origin at the button's centre, the rotation turns the icon about its middle.
    painter.translate(QRectF(rect()).center());
    painter.rotate(turned() * 360);
    const QRectF area(-side.width() / 2, -side.height() / 2, side.width(), side.height());
    picture_.paint(&painter, area.toRect());
}

// Each connection joins the button and the animation, so deleting either one drops them all and no
// lambda is left holding a dead pointer.
void turnIconOnPress(QAbstractButton* button, const QIcon& icon, QVariantAnimation* turn) {
    const auto show = [button, icon, turn] {
        const qreal turned =
            turn->state() == QAbstractAnimation::Running ? turn->currentValue().toReal() : 0.0;
        if (turned == 0.0) return button->setIcon(icon);
        // The icon drawn turned about its middle, at the screen's pixel density.
        const qreal density = button->devicePixelRatioF();
        const QSize side = button->iconSize();
        // A 24 pixel icon at density 2 gets a pixmap of 48, which the painter still measures as
        // 24.
        QPixmap picture(side * density);
        picture.setDevicePixelRatio(density);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(QRectF(QPointF(), QSizeF(side)).center());
        painter.rotate(turned * 360);
        icon.paint(&painter, QRect(QPoint(-side.width() / 2, -side.height() / 2), side));
        // Painting has to end before the pixmap is copied into an icon.
        painter.end();
        button->setIcon(QIcon(picture));
    };
    show();
    QObject::connect(turn, &QVariantAnimation::valueChanged, button, show);
    // The last value arrives while the animation still counts as running, so this call is what
    // puts the original icon back.
    QObject::connect(turn, &QAbstractAnimation::finished, button, show);
    QObject::connect(button, &QAbstractButton::clicked, turn, [turn] {
        turn->stop();
        turn->start();
    });
}

} // namespace halvoro
