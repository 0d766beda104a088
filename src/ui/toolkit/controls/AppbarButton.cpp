/*
 * Wraps a content widget in a clickable button that paints its own rounded background. The
 * constructor decides once, from whether an action was given, if the button is enabled and
 * connected. `sizeHint` follows the layout, so the content and its margins set the size.
 */
#include "ui/toolkit/controls/AppbarButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace halvoro {

AppbarButton::AppbarButton(QWidget* content, std::function<void()> action, QColor background,
                           int spacing, QWidget* parent)
    : QAbstractButton(parent), background_(background) {
    auto* layout = new QHBoxLayout(this);
    // The vertical margin is added here and taken off again in `paintEvent`: with spacing 4 the
    // content starts 9 down, 4 inside the painted shape.
    layout->setContentsMargins(spacing, spacing + kVerticalMargin, spacing,
                               spacing + kVerticalMargin);
    layout->addWidget(content, 0, Qt::AlignCenter);
    setEnabled(bool(action));
    setAttribute(Qt::WA_Hover);
    setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
}

QSize AppbarButton::sizeHint() const {
    const QSize inner = layout()->sizeHint();
    return {std::max(inner.width(), kMinimumWidth), inner.height()};
}

QSize AppbarButton::minimumSizeHint() const {
    return sizeHint();
}

void AppbarButton::paintEvent(QPaintEvent*) {
    QColor fill = background_;
    // A pressed or hovered button shows it; an inactive one shows only its content.
    if (isEnabled() && (isDown() || underMouse()))
        fill = fill.alpha() == 0 ? QColor(255, 255, 255, isDown() ? 60 : 30) : fill.lighter(120);
    if (fill.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0, kVerticalMargin, 0, -kVerticalMargin), kRadius,
                         kRadius);
    painter.fillPath(shape, fill);
}

} // namespace halvoro
