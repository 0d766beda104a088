/*
 * Lays out the row at the top of a dialog and paints the panel that dialogs share. The constructor
 * adds the close button, one bar, the title and the other bar in layout order, and pressing the
 * button closes the enclosing dialog before the caller's callback runs. `paintDialogSurface`
 * stands apart from the header and works on whatever painter a frame hands it.
 */
#include "ui/toolkit/frames/DialogHeader.h"

#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace halvoro {
namespace {

constexpr int kIconSize = 30;
constexpr int kDialogHeaderTitleSize = 20;
constexpr int kTitleMargin = 15;

// The "clear" cross.
QIcon crossIcon(const QColor& colour) {
    // Twice the pixels at a ratio of 2 keep the cross sharp on dense screens, while the drawing
    // below still counts in units of 30: the strokes run between 8.1 and 21.9.
    QPixmap pixmap(kIconSize * 2, kIconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    const qreal a = kIconSize * 0.27;
    const qreal b = kIconSize - a;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return QIcon(pixmap);
}

void addRow(QHBoxLayout& row, const QList<QWidget*>& widgets) {
    for (QWidget* widget : widgets)
        row.addWidget(widget);
}

} // namespace

// A horizontal layout mirrors in a right-to-left language, which puts the close button and
// `rightBar` on the right and `leftBar` on the left. The widgets are made without a parent; the
// layout gives them to the header.
DialogHeader::DialogHeader(Parts parts, const QColor& textColour, QWidget* parent)
    : QWidget(parent),
      title_(new FittedLabel(parts.title.value_or(QStringLiteral(" ")), kDialogHeaderTitleSize)) {
    title_->setColor(textColour);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    if (parts.closeButton) {
        auto* button = new QToolButton;
        button->setIcon(crossIcon(textColour));
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; }"));
        connect(button, &QToolButton::clicked, this, [this, onClose = std::move(parts.onClose)] {
            DialogRoute::closeThen(this, onClose);
        });
        closeButton_ = button;
        row->addWidget(button);
    }
    addRow(*row, parts.rightBar);
    auto* titleBox = new QWidget;
    auto* titleMargin = new QHBoxLayout(titleBox);
    titleMargin->setContentsMargins(kTitleMargin, kTitleMargin, kTitleMargin, kTitleMargin);
    titleMargin->addWidget(title_);
    // The stretch gives the title all the width the buttons leave.
    row->addWidget(titleBox, 1);
    addRow(*row, parts.leftBar);
}

void paintDialogSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                        const QColor& border) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen of 2 reaches 1 to each side of its path, so moving the path in by 1 keeps the outline
    // whole: on a box from 0 to 100 it runs at 1 and 99 and covers 0 to 2 and 98 to 100.
    const QRectF inside = rect.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(border, 2));
    // Opaque: a translucent surface let a dialog opened over another show the one below.
    painter.setBrush(fill);
    if (radius > 0)
        painter.drawRoundedRect(inside, radius, radius);
    else
        painter.drawRect(inside);
}

} // namespace halvoro
