#include "ui/remote/layouts/KeyButton.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kKeyBoxHeight = 44;
constexpr int kKeyBoxRadius = 10;
constexpr int kBareKeyMinimumHeight = 24;
// What a disabled key (one its group has no key for) keeps of its look.
constexpr qreal kKeyDisabledOpacity = 0.38;

} // namespace

KeyButton::KeyButton(Shape shape, const QColor& fill, const QColor& ink, QWidget* parent)
    : QAbstractButton(parent), shape_(shape), fill_(fill), ink_(ink) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont caption = font();
    caption.setPixelSize(shape == Shape::disc ? 18 : 15);
    // A caption on a card (the navigator's OK) stands out as the card's own captions do.
    caption.setBold(shape == Shape::bare);
    setFont(caption);
}

void KeyButton::setSymbol(Symbol symbol) {
    symbol_ = symbol;
    iconSide_ = 0;
    update();
}

int KeyButton::diameter() const {
    return std::min({width(), height(), kMaxDiameter});
}

QRect KeyButton::face() const {
    if (shape_ != Shape::disc) return rect();
    const int side = diameter();
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QSize KeyButton::sizeHint() const {
    if (shape_ == Shape::disc) return {kMaxDiameter, kMaxDiameter};
    const int captionWidth =
        text().isEmpty() ? kKeyBoxHeight : fontMetrics().horizontalAdvance(text());
    return {captionWidth + 16, kKeyBoxHeight};
}

QSize KeyButton::minimumSizeHint() const {
    // A row shares out what its group is given, however narrow; a bare key's card decides its
    // height.
    switch (shape_) {
    case Shape::disc:
        return {0, kMaxDiameter};
    case Shape::box:
        return {0, kKeyBoxHeight};
    case Shape::bare:
        break;
    }
    return {0, kBareKeyMinimumHeight};
}

bool KeyButton::hitButton(const QPoint& position) const {
    if (shape_ != Shape::disc) return rect().contains(position);
    const QPointF offset = QPointF(position) - QRectF(face()).center();
    const qreal radius = diameter() / 2.0;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kKeyDisabledOpacity);
    const QRectF area = QRectF(face()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    if (shape_ == Shape::disc)
        outline.addEllipse(area);
    else
        outline.addRoundedRect(area, kKeyBoxRadius, kKeyBoxRadius);
    if (shape_ != Shape::bare) painter.fillPath(outline, fill_);
    if (isDown()) {
        // A held key shows under the finger in its own ink.
        QColor shade = ink_;
        shade.setAlphaF(0.16f);
        painter.fillPath(outline, shade);
    }
    if (symbol_) {
        const int side = shape_ == Shape::disc ? std::max(diameter() / 2, 1) : 26;
        const QRect box(face().center() - QPoint(side / 2, side / 2), QSize(side, side));
        if (side != iconSide_) {
            icon_ = symbolIcon(*symbol_, ink_, side);
            iconSide_ = side;
        }
        icon_.paint(&painter, box);
    } else {
        painter.setPen(ink_);
        painter.drawText(face(), Qt::AlignCenter, text());
    }
}

} // namespace halvoro
