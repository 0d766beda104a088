/*
 * Builds a panel without a parent, which the caller must place or delete; its fill hangs on the
 * object name that the style sheet selects.
 */
#include "ui/toolkit/controls/RoundedPanel.h"

#include "ui/shell/ThemeManager.h"

#include <QColor>
#include <QWidget>

namespace halvoro {

QWidget* roundedPanel(const QColor& fill, int radius) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("roundedPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#roundedPanel { background: %1; border-radius: %2px; }")
                             .arg(cssColor(fill))
                             .arg(radius));
    return panel;
}

} // namespace halvoro
