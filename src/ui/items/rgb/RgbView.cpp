/*
 * Paints the RGB light's tile by tinting a disc picture with the light's colour and drawing the
 * ring over it.
 */
#include "ui/items/rgb/RgbView.h"

#include "core/model/items/rgb/Rgb.h"
#include "ui/items/common/ItemColor.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QImage>
#include <QPainter>

namespace halvoro {

RgbView::RgbView(const Rgb& light, QWidget* parent)
    : QWidget(parent), light_(light), circle_(imagePath(ImagesList::Circle)),
      ring_(imagePath(ImagesList::ColorCircle)) {
    setMinimumSize(16, 16);
}

std::optional<QColor> RgbView::disc() const {
    // Only state 1 gives a disc; other non-zero states do not.
    if (light_.st != 1) return std::nullopt;
    return qColorOf(light_.color);
}

void RgbView::paintEvent(QPaintEvent*) {
    // Fits the ring whole and centred: a square picture in a 100 by 60 widget becomes 60 by 60 at
    // (20, 0).
    const QSizeF side = ring_.defaultSize().scaled(size(), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - side.width()) / 2, (height() - side.height()) / 2), side);
    QPainter painter(this);
    if (const auto colour = disc()) {
        // The colour takes the disc's shape: painted through the picture's own coverage.
        const qreal scale = devicePixelRatioF();
        // Sized in device pixels to stay sharp: 60 units at scale 2 make 120 pixels.
        QImage tinted((box.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        tinted.setDevicePixelRatio(scale);
        tinted.fill(Qt::transparent);
        QPainter tint(&tinted);
        circle_.render(&tint, QRectF(QPointF(0, 0), box.size()));
        // SourceIn keeps the fill only where the disc was drawn, soft edges included.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRectF(QPointF(0, 0), box.size()), *colour);
        tint.end();
        painter.drawImage(box.topLeft(), tinted);
    }
    ring_.render(&painter, box);
}

} // namespace halvoro
