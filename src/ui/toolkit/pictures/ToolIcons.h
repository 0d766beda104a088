#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <map>
#include <tuple>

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
    wifi,
    warning,
    selectAll,
    deselect,
    settings,
};

QPixmap toolPixmap(ToolIcons icon, const QColor& colour, int side, qreal devicePixelRatio = 1);
QIcon toolIcon(ToolIcons icon, const QColor& colour, int side = 24);
// The back arrow, pointing to where a line of `direction` starts: to the right in Persian and
// Arabic.
QIcon backToolIcon(const QColor& colour, int side, Qt::LayoutDirection direction);

// Tool icon pictures made once per icon, colour and size: views that draw many of them at every
// paint would otherwise read an outline each time.
class ToolPixmapCache {
public:
    const QPixmap& pixmap(ToolIcons icon, const QColor& colour, int side, qreal devicePixelRatio);

private:
    std::map<std::tuple<int, QRgb, int, qreal>, QPixmap> pictures_;
};

} // namespace halvoro
