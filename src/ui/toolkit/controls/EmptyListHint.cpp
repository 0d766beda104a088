/*
 * Makes a centred, wrapping label without a parent, which the caller has to place. The colour is
 * written into its style sheet once, so later theme changes do not reach it.
 */
#include "ui/toolkit/controls/EmptyListHint.h"

#include "ui/shell/ThemeManager.h"

#include <QLabel>

namespace halvoro {

QLabel* emptyListHint(const QString& text, const ThemeColors& theme) {
    auto* hint = new QLabel(text);
    hint->setObjectName(QStringLiteral("emptyListHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setContentsMargins(16, 24, 16, 24);
    hint->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 15px; }")
                            .arg(cssColor(theme.secondaryText)));
    return hint;
}

} // namespace halvoro
