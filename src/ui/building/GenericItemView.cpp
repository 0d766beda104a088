#include "ui/building/GenericItemView.h"

#include "core/model/item/OnOffItem.h"
#include "core/support/JsonCodec.h"
#include "ui/toolkit/ToolIcons.h"

#include <QPainter>

namespace halvoro {
namespace {

constexpr QColor kLit{255, 193, 7};

} // namespace

GenericItemView::GenericItemView(Item& item, QColor textColor, ToolPixmapCache& pictures,
                                 QWidget* parent)
    : QWidget(parent), item_(item), textColor_(textColor), pictures_(pictures) {
    setMinimumSize(16, 16);
}

bool GenericItemView::showsOn() const {
    const auto* switchable = dynamic_cast<const OnOffItem*>(&item_);
    return switchable && switchable->st != 0;
}

void GenericItemView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) * 3 / 4;
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    if (dynamic_cast<const OnOffItem*>(&item_)) {
        const bool on = showsOn();
        painter.drawPixmap(square, toolPixmap(on ? ToolIcons::bulbFilled : ToolIcons::bulbOutline,
                                              on ? kLit : textColor_, side, devicePixelRatioF()));
        return;
    }
    QColor outline = textColor_;
    outline.setAlphaF(0.8f);
    painter.setPen(QPen(outline, std::max(1.5, side / 16.0)));
    painter.setBrush(Qt::NoBrush);
    const QRectF body = QRectF(square).adjusted(side * 0.15, side * 0.1, -side * 0.15, -side * 0.1);
    painter.drawRoundedRect(body, side * 0.12, side * 0.12);
    painter.setBrush(outline);
    painter.drawEllipse(QPointF(body.center().x(), body.bottom() - side * 0.2), side * 0.07,
                        side * 0.07);
}

} // namespace halvoro
