/*
 * Paints the button through the style with a left-to-right painter, while the style option still
 * carries the button's own direction.
 */
#include "ui/toolkit/controls/IconTextButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace halvoro {

void IconTextButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace halvoro
