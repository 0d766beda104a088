#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace halvoro {

// The line icons of the dashboard, its cards and its side menu.
enum class DashboardIcon {
    menu,
    help,
    headset,
    expand,
    person,
    tablet,
    wallet,
    // A bank's front: a building's charge.
    bank,
    phone,
    mail,
    cloudDownload,
    search,
    archive,
    blocks,
    download,
    settings,
    inbox,
    logout
};

// `icon` drawn in `colour`, `side` logical pixels square, sharp on a screen of `pixelRatio`.
QPixmap dashboardPixmap(DashboardIcon icon, const QColor& colour, int side, qreal pixelRatio = 2);
QIcon dashboardIcon(DashboardIcon icon, const QColor& colour, int side = 24);

} // namespace halvoro
