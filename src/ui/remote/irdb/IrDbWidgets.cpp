/*
 * Supplies the small shared parts of the IR database dialogs: tolerant readers for server records,
 * styled buttons, filler widgets for a waiting or empty body, tap handling and a painted mode
 * glyph. The widget builders return objects without a parent, so the caller has to place them in a
 * layout or give them an owner. The glyph is drawn from fractions of its side instead of an image,
 * so it scales to the size it is built with.
 */
#include "ui/remote/irdb/IrDbWidgets.h"

#include "core/model/remote/ACMode.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace halvoro {

// The object test comes before the lookup, so a record that is null or an array gives an empty
// name, as does a name that is a number.
QString irRecordName(const Json& record) {
    const Json* name = record.is_object() ? json::find(record, "name") : nullptr;
    return name && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString();
}

std::optional<std::int64_t> irRecordId(const Json& record) {
    const Json* id = record.is_object() ? json::find(record, "id") : nullptr;
    // Strings and floating-point numbers are refused, not converted: 12 is an id, "12" and 12.0
    // are none.
    if (!id || !id->is_number_integer()) return std::nullopt;
    return id->get<std::int64_t>();
}

QPushButton* irDbButton(const QString& text, const ThemeColors& theme, QColor colour) {
    QPushButton* button = messageBox::button(text, theme.simpleButtonStyle);
    // A default QColor is invalid, so a call without a colour keeps the theme's own button style.
    if (colour.isValid())
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: white; border-radius: 6px;"
                           " padding: 6px 12px; } QPushButton:disabled { background-color: %2;"
                           " color: %3; }")
                .arg(cssColor(colour),
                     // Disabled: faded, in the dialog's own text colour.
                     cssColor(QColor(colour.red(), colour.green(), colour.blue(), 70)),
                     cssColor(theme.textColor)));
    return button;
}

QPushButton* irDbHeaderButton(const QString& text, const ThemeColors& theme) {
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; font-size: 16px; padding: 4px 10px; border: none; }")
            .arg(cssColor(theme.textColor)));
    return button;
}

QWidget* irDbProgress(const ThemeColors& theme) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    // Equal stretches above and below keep the indicator in the middle, whatever the height of the
    // body.
    column->addStretch();
    column->addWidget(new CircularProgress(36, theme.textColor), 0, Qt::AlignCenter);
    column->addStretch();
    return box;
}

QWidget* irDbNotice(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(cssColor(theme.textColor)));
    return label;
}

// onTap is called unchecked, so it must not be empty; onLongPress may be, and then no LongPress is
// created.
void onTapOrLongPress(QPushButton& button, std::function<void()> onTap,
                      std::function<void()> onLongPress) {
    LongPress* hold = onLongPress ? new LongPress(button, std::move(onLongPress)) : nullptr;
    QObject::connect(&button, &QPushButton::clicked, &button, [hold, onTap = std::move(onTap)] {
        // Releasing the button after a long hold also emits clicked, so wasLong() keeps one press
        // from running both handlers.
        if (!hold || !hold->wasLong()) onTap();
    });
}

ACModeGlyph::ACModeGlyph(ACMode mode, QColor colour, int side, QWidget* parent)
    : QWidget(parent), mode_(mode), colour_(std::move(colour)) {
    // The fixed square matters to the painting, which mixes the centre with plain fractions of the
    // side.
    setFixedSize(side, side);
}

void ACModeGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The stroke grows with the glyph but stays at least 1.5: a side of 24 gives 2, and below 18
    // the minimum holds.
    QPen pen(colour_, std::max<qreal>(1.5, side / 12), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // A point on a circle round the centre. Since y grows downwards, larger angles run clockwise:
    // 0 is right, 90 is below.
    const auto at = [&centre](qreal radius, qreal degrees) {
        const qreal angle = degrees * std::numbers::pi / 180;
        return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };
    switch (mode_) {
    case ACMode::dry: {
        QPainterPath drop;
        drop.moveTo(centre.x(), side * 0.1);
        // The left curve runs down from the tip to the bottom and the right one climbs back to it,
        // which closes the shape for filling.
        drop.cubicTo(side * 0.2, side * 0.5, side * 0.2, side * 0.9, centre.x(), side * 0.9);
        drop.cubicTo(side * 0.8, side * 0.9, side * 0.8, side * 0.5, centre.x(), side * 0.1);
        painter.setBrush(colour_);
        painter.drawPath(drop);
        return;
    }
    case ACMode::fan:
        for (const qreal start : {20.0, 200.0}) {
            const QRectF box(centre.x() - side * 0.35, centre.y() - side * 0.35, side * 0.7,
                             side * 0.7);
            // drawArc counts sixteenths of a degree anticlockwise, so both values are negated to
            // match at(). The first arc runs clockwise from 20 to 160 degrees, the second from 200
            // to 340.
            painter.drawArc(box, static_cast<int>(-start * 16), static_cast<int>(-140 * 16));
            const QPointF tip = at(side * 0.35, start + 140);
            // One stroke makes the arrowhead. For the first arc it leaves the tip at 100 degrees,
            // 30 off straight back along the arc, which points that way at 70.
            painter.drawLine(tip,
                             tip + QPointF(std::cos((start + 140 - 60) * std::numbers::pi / 180),
                                           std::sin((start + 140 - 60) * std::numbers::pi / 180)) *
                                       (side * 0.15));
        }
        return;
    case ACMode::heat:
        painter.setBrush(colour_);
        painter.drawEllipse(centre, side * 0.18, side * 0.18);
        // Eight rays 45 degrees apart, starting at 0.28 of the side to leave a gap round the disc
        // of radius 0.18.
        for (int ray = 0; ray < 8; ++ray)
            painter.drawLine(at(side * 0.28, ray * 45.0), at(side * 0.42, ray * 45.0));
        return;
    default:
        // Each of the three lines crosses the centre, giving six arms 60 degrees apart.
        for (int arm = 0; arm < 3; ++arm) {
            painter.drawLine(at(side * 0.42, arm * 60.0), at(side * 0.42, arm * 60.0 + 180));
            for (const qreal end : {arm * 60.0, arm * 60.0 + 180}) {
                // Two barbs per arm start at radius 0.28 and go 60% of the way to points on the
                // outer circle 25 degrees to either side.
                painter.drawLine(at(side * 0.28, end),
                                 at(side * 0.28, end) +
                                     (at(side * 0.42, end + 25) - at(side * 0.28, end)) * 0.6);
                painter.drawLine(at(side * 0.28, end),
                                 at(side * 0.28, end) +
                                     (at(side * 0.42, end - 25) - at(side * 0.28, end)) * 0.6);
            }
        }
        return;
    }
}

} // namespace halvoro
