/*
 * Builds a one-row card: the label first, then a stretch that pushes the trailing widgets to the
 * far end in list order.
 */
#include "ui/items/common/ClimateCard.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QHBoxLayout>
#include <QLabel>

namespace halvoro {

QLabel* climateText(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    // The transparent background lets the card's colour show behind the text.
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(theme.textColor.name()));
    return label;
}

QWidget* climateCard(const QString& label, const QList<QWidget*>& trailing,
                     const ThemeColors& theme) {
    QWidget* card = roundedPanel(theme.flowMenuColor, 10);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(climateText(label, theme));
    row->addStretch();
    // The layout makes each trailing widget a child of the card, which then deletes it.
    for (QWidget* widget : trailing)
        row->addWidget(widget);
    return card;
}

} // namespace halvoro
