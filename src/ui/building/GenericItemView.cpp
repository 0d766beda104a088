/*
 * Paints an item as a centred picture picked by a runtime cast: a bulb for switchable items, a
 * drawn device outline for the rest. The view keeps references only, so the item, the colours and
 * the picture cache must outlive it. It does not listen to the item itself; its owner has to ask
 * for the repaint.
 */
#include "ui/building/GenericItemView.h"

#include "core/model/item/OnOffItem.h"
#include "core/support/JsonCodec.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QPainter>

namespace halvoro {
namespace {

constexpr QColor kLit{255, 193, 7};

} // namespace

GenericItemView::GenericItemView(Item& item, const ThemeColors& colors, ToolPixmapCache& pictures,
                                 QWidget* parent)
    : QWidget(parent), item_(item), colors_(colors), pictures_(pictures) {
    setMinimumSize(16, 16);
}

bool GenericItemView::showsOn() const {
    // The cast gives null for an item that cannot be switched, and such an item never shows on.
    const auto* switchable = dynamic_cast<const OnOffItem*>(&item_);
    return switchable && switchable->st != 0;
}

void GenericItemView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 40x24 view gives side 18, placed at (11, 3).
    const int side = std::min(width(), height()) * 3 / 4;
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    if (dynamic_cast<const OnOffItem*>(&item_)) {
        // Lit, the bulb is filled amber inside its outline, which reads on a light theme too.
        if (showsOn())
            painter.drawPixmap(square,
                               toolPixmap(ToolIcons::bulbFilled, kLit, side, devicePixelRatioF()));
        painter.drawPixmap(square, toolPixmap(ToolIcons::bulbOutline, colors_.textColor, side,
                                              devicePixelRatioF()));
        return;
    }
    QColor outline = colors_.textColor;
    outline.setAlphaF(0.8f);
    // The pen stays at 1.5 up to side 24 and then grows with the picture, to 3 at side 48.
    painter.setPen(QPen(outline, std::max(1.5, side / 16.0)));
    painter.setBrush(Qt::NoBrush);
    const QRectF body = QRectF(square).adjusted(side * 0.15, side * 0.1, -side * 0.15, -side * 0.1);
    painter.drawRoundedRect(body, side * 0.12, side * 0.12);
    painter.setBrush(outline);
    painter.drawEllipse(QPointF(body.center().x(), body.bottom() - side * 0.2), side * 0.07,
                        side * 0.07);
}

} // namespace halvoro
