/*
 * Styles a rounded frame through its object name, so the fill does not spread to frames inside it.
 */
#include "ui/items/common/Card.h"

#include "ui/shell/ThemeManager.h"

namespace halvoro {

Card::Card(const ThemeColors& theme, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("card"));
    QColor fill = theme.textColor;
    // 20 of 255 is about 8 percent opacity.
    fill.setAlpha(20);
    setStyleSheet(
        QStringLiteral("QFrame#card { background: %1; border-radius: 10px; }").arg(cssColor(fill)));
}

} // namespace halvoro
