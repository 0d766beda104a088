/*
 * Builds the styled button and text label for message boxes; both come back without a parent, so
 * the caller must put them in a layout or otherwise own them.
 */
#include "ui/toolkit/frames/MessageBoxParts.h"

#include "ui/shell/ThemeManager.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace halvoro::messageBox {

QPushButton* button(const QString& text, const ButtonStyle& style) {
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    style.applyTo(*button);
    return button;
}

QLabel* message(const QString& text, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The colour goes through cssColor because a style sheet takes it as text.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 16px; }").arg(cssColor(colour)));
    return label;
}

} // namespace halvoro::messageBox
