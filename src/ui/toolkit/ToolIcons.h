#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace halvoro {

// The line icons of app bars and tool buttons, drawn from small vector outlines in any colour.
enum class ToolIcons {
    back,
    logout,
    done,
    close,
    headset,
    stairs,
    help,
    refresh,
    bulbOutline,
    bulbFilled,
    volume,
    audioInput,
    palette,
    edit,
    cancel,
    homeWork,
    form,
};

QPixmap toolPixmap(ToolIcons icon, const QColor& colour, int side, qreal devicePixelRatio = 1);
QIcon toolIcon(ToolIcons icon, const QColor& colour, int side = 24);

} // namespace halvoro
