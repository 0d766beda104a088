/*
 * Draws the dashboard's icons from SVG files in the Qt resources. dashboardPixmap() builds the
 * resource path from the name fileName() gives for the enum value, renders the file on a
 * transparent pixmap and then tints what was painted. dashboardIcon() wraps such a pixmap at the
 * default pixel ratio; no cache is kept here.
 */
#include "ui/dashboard/DashboardIcons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace halvoro {

namespace {

const char* fileName(DashboardIcon icon) {
    switch (icon) {
    case DashboardIcon::menu:
        return "menu";
    case DashboardIcon::help:
        return "help";
    case DashboardIcon::headset:
        return "headset";
    case DashboardIcon::expand:
        return "expand";
    case DashboardIcon::person:
        return "person";
    case DashboardIcon::tablet:
        return "tablet";
    case DashboardIcon::wallet:
        return "wallet";
    case DashboardIcon::bank:
        return "bank";
    case DashboardIcon::phone:
        return "phone";
    case DashboardIcon::mail:
        return "mail";
    case DashboardIcon::cloudDownload:
        return "cloudDownload";
    case DashboardIcon::search:
        return "search";
    case DashboardIcon::archive:
        return "archive";
    case DashboardIcon::blocks:
        return "blocks";
    case DashboardIcon::download:
        return "download";
    case DashboardIcon::settings:
        return "settings";
    case DashboardIcon::inbox:
        return "inbox";
    case DashboardIcon::logout:
        break;
    }
    return "logout";
}

} // namespace

QPixmap dashboardPixmap(DashboardIcon icon, const QColor& colour, int side, qreal pixelRatio) {
    // The size is in device pixels: a side of 24 at a ratio of 2 gives 48 by 48. Once the ratio is
    // set the painter works in logical pixels, so the drawing below spans 0 to side.
    QPixmap pixmap(QSize(side, side) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // A new pixmap's content is undefined, and the tint below needs zero alpha wherever the icon
    // paints nothing.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(
        QStringLiteral(":/assets/icons/%1.svg").arg(QLatin1String(fileName(icon))));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    // The files are drawn in white: the colour replaces it where they paint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, side, side), colour);
    return pixmap;
}

QIcon dashboardIcon(DashboardIcon icon, const QColor& colour, int side) {
    return QIcon(dashboardPixmap(icon, colour, side));
}

} // namespace halvoro
