/*
 * Paints a remote control symbol scaled to the widget, with the remote's name below it when there
 * is room. Everything is drawn in paintEvent from the current size, so the tile has no child
 * widgets and needs no layout step.
 */
#include "ui/building/RemoteTile.h"

#include "core/model/remote/URRemote.h"
#include "core/support/JsonCodec.h"
#include "ui/shell/ThemeManager.h"

#include <QPainter>

namespace halvoro {

RemoteTile::RemoteTile(std::shared_ptr<URRemote> remote, const ThemeColors& colors, QWidget* parent)
    : QWidget(parent), remote_(std::move(remote)), ink_(colors.textColor) {
    setAccessibleName(QString::fromStdString(remote_->name));
}

void RemoteTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Above 48 pixels of height, the bottom 20 are kept for the name. A 100 x 120 tile leaves a
    // 100 x 100 area, so side is 100 and the body is 40 x 80.
    const bool named = height() > 48;
    const QRectF area = QRectF(rect()).adjusted(0, 0, 0, named ? -20 : 0);
    const qreal side = std::min(area.width(), area.height());
    // A remote's body: a rounded bar with a round key and three small ones.
    const QRectF body(area.center().x() - side * 0.2, area.center().y() - side * 0.4, side * 0.4,
                      side * 0.8);
    painter.setPen(QPen(ink_, std::max(1.2, side / 28)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, side * 0.08, side * 0.08);
    painter.setBrush(ink_);
    painter.drawEllipse(QPointF(body.center().x(), body.top() + side * 0.18), side * 0.07,
                        side * 0.07);
    // With a side of 100 the small keys sit 38, 51 and 64 below the top of the body.
    for (int key = 0; key < 3; ++key)
        painter.drawEllipse(QPointF(body.center().x(), body.top() + side * (0.38 + key * 0.13)),
                            side * 0.035, side * 0.035);
    if (!named) return;
    painter.setPen(ink_);
    painter.drawText(QRectF(0, height() - 20, width(), 20), Qt::AlignCenter,
                     painter.fontMetrics().elidedText(QString::fromStdString(remote_->name),
                                                      Qt::ElideRight, width()));
}

} // namespace halvoro
