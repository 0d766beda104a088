/*
 * Draws a week as seven cells in a rounded frame and turns taps into changes of a day mask. The
 * mask in options_ is the source, and selected_ is a copy of it for painting that fillDays renews
 * after a change. Painting and hit testing both take their cells from buttonRect, so a tap lands
 * on the day that is drawn there.
 */
#include "ui/items/swl/WeekView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace halvoro {

namespace {
constexpr double kWeekViewMargin = 5;
constexpr double kWeekViewRadius = 10;
} // namespace

WeekView::WeekView(Options options, QWidget* parent) : QWidget(parent), options_(options) {
    fillDays();
}

QString WeekView::dayLabel(int index) {
    // In button order, Saturday first, to match dayBit. The index is not checked and must be 0 to
    // 6.
    static const char16_t* const labels[kDays] = {u"ش", u"ی", u"د", u"س", u"چ", u"پ", u"ج"};
    return QString::fromUtf16(labels[index]);
}

void WeekView::setDays(int days) {
    options_.days = days;
    fillDays();
    update();
}

void WeekView::fillDays() {
    for (int i = 0; i < kDays; ++i)
        selected_[i] = (options_.days & dayBit(i)) != 0;
}

QRectF WeekView::area() const {
    return QRectF(rect()).adjusted(kWeekViewMargin, kWeekViewMargin, -kWeekViewMargin,
                                   -kWeekViewMargin);
}

QRectF WeekView::buttonRect(int index) const {
    const QRectF all = area();
    if (options_.axis == Qt::Horizontal) {
        const double w = all.width() / kDays;
        // Saturday at the right end.
        return {all.right() - (index + 1) * w, all.top(), w, all.height()};
    }
    // At the hinted height of 290 the margins leave 280, so each cell is 40 high and button 2
    // starts at 5 + 80 = 85.
    const double h = all.height() / kDays;
    return {all.left(), all.top() + index * h, all.width(), h};
}

void WeekView::tap(int index) {
    if (options_.editable) {
        selected_[index] = !selected_[index];
        // Only this day's bit changes. Sunday, button 1, is bit 0: a mask of 0x40 becomes 0x41,
        // and a second tap brings 0x40 back.
        if (selected_[index])
            options_.days |= dayBit(index);
        else
            options_.days &= ~dayBit(index);
        fillDays();
        update();
    }
    // Called in a read-only view too, with the mask unchanged.
    if (!options_.onChanged) return;
    try {
        options_.onChanged(options_.days);
    } catch (...) {
        // A failing receiver must not take the view down with it.
    }
}

QSize WeekView::sizeHint() const {
    return options_.axis == Qt::Horizontal ? QSize(7 * 40 + 10, 50) : QSize(50, 7 * 40 + 10);
}

void WeekView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    QPainterPath row;
    row.addRoundedRect(area(), kWeekViewRadius, kWeekViewRadius);
    // Clips the fills of the first and last cells to the frame's rounded corners.
    painter.setClipPath(row);
    QFont labelFont = font();
    labelFont.setPixelSize(
        static_cast<int>(std::min(buttonRect(0).width(), buttonRect(0).height()) * 0.45));
    painter.setFont(labelFont);
    for (int i = 0; i < kDays; ++i) {
        const QRectF cell = buttonRect(i);
        if (selected_[i]) painter.fillRect(cell, options_.color);
        painter.setPen(selected_[i] ? QColor(Qt::white) : ink);
        painter.drawText(cell, Qt::AlignCenter, dayLabel(i));
    }
    painter.setClipping(false);
    painter.setPen(QPen(ink.darker(150), 1));
    // Starts at 1 because the lines run between cells. In a row the cells go leftwards, so a
    // cell's right edge is its border with the one before.
    for (int i = 1; i < kDays; ++i) {
        const QRectF cell = buttonRect(i);
        if (options_.axis == Qt::Horizontal)
            painter.drawLine(QPointF(cell.right(), cell.top()),
                             QPointF(cell.right(), cell.bottom()));
        else
            painter.drawLine(cell.topLeft(), cell.topRight());
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1));
    painter.drawPath(row);
}

void WeekView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < kDays; ++i)
        if (buttonRect(i).contains(event->position())) return tap(i);
}

} // namespace halvoro
