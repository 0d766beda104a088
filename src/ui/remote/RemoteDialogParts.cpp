/*
 * Small helpers for sizes, pictures and controls that keep no state between calls.
 */
#include "ui/remote/RemoteDialogParts.h"

#include "ui/remote/RemoteIcon.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace halvoro {

namespace {
constexpr int kRemoteTickSide = 28;
}

QSizeF windowShareAtMost(QSizeF window, qreal share, QSizeF most) {
    return {std::min(share * window.width(), most.width()),
            std::min(share * window.height(), most.height())};
}

QString remotePicturePath(std::int64_t viewType) {
    return RemoteIcon{viewType}.getImage();
}

// The button comes without a parent or a click handler; the caller supplies both.
QToolButton* tickButton(const ThemeColors& theme) {
    auto* tick = new QToolButton;
    tick->setAutoRaise(true);
    tick->setIcon(toolIcon(ToolIcons::done, theme.textColor, kRemoteTickSide));
    tick->setIconSize(QSize(kRemoteTickSide, kRemoteTickSide));
    return tick;
}

// Without AlignAbsolute, Qt would swap left and right in a right-to-left layout, and an English
// label there would land on the wrong side.
QLabel* leadingLabel(const QString& text, Language language) {
    auto* label = new QLabel(text);
    const Qt::Alignment side = language == Language::English ? Qt::AlignLeft : Qt::AlignRight;
    label->setAlignment(Qt::AlignAbsolute | side | Qt::AlignVCenter);
    return label;
}

} // namespace halvoro
