/*
 * Turns an icon name into a picture at run time. The outline of an icon is an SVG fragment with a
 * colour placeholder; toolPixmap fills in the colour, wraps the fragment in an svg element and
 * renders it onto a transparent pixmap. The cache and the two icon makers all go through
 * toolPixmap: the cache once per new key, the icon makers at each call and at a pixel ratio of 2.
 * The cache's map is the one thing kept between calls.
 */
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace halvoro {
namespace {

// Outlines on a 24 × 24 grid; "C" stands for the colour.
const char* outline(ToolIcons icon) {
    switch (icon) {
    // The arrow points left, its tip at (4, 12). backToolIcon mirrors it for right-to-left
    // layouts, so a new drawing has to point left as well.
    case ToolIcons::back:
        return R"(<path d="M20 12H5M11 5l-7 7 7 7" fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ToolIcons::logout:
        return R"(<path d="M10 4H5v16h5M15 8l4 4-4 4M19 12H9" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ToolIcons::done:
        return R"(<path d="M4 12.5l5 5L20 6.5" fill="none" stroke="C" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ToolIcons::close:
        return R"(<path d="M6 6l12 12M18 6L6 18" fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round"/>)";
    case ToolIcons::headset:
        return R"(<path d="M4 15v-3a8 8 0 0 1 16 0v3" fill="none" stroke="C" stroke-width="2"/><rect x="3" y="13" width="4" height="7" rx="1.5" fill="C"/><rect x="17" y="13" width="4" height="7" rx="1.5" fill="C"/><path d="M19 20c0 1.5-2 2-5 2" fill="none" stroke="C" stroke-width="1.6"/>)";
    case ToolIcons::stairs:
        return R"(<path d="M3 20h5v-5h5v-5h5V5h3" fill="none" stroke="C" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"/>)";
    case ToolIcons::help:
        return R"(<circle cx="12" cy="12" r="9" fill="none" stroke="C" stroke-width="2"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.8.4-1 .9-1 1.7v.5" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/><circle cx="12" cy="17.2" r="1.2" fill="C"/>)";
    // The arc runs clockwise from (19, 12) to (16.95, 7.05), 45° short of a full circle of radius
    // 7, and the corner at (20, 9) makes the arrowhead beside the gap.
    case ToolIcons::refresh:
        return R"(<path d="M19 12a7 7 0 1 1-2.05-4.95" fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round"/><path d="M20 4v5h-5" fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ToolIcons::bulbOutline:
        return R"(<path d="M9 18h6M10 21h4M12 3a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2.1h5c0-.9.4-1.6 1-2.1A6 6 0 0 0 12 3z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round" stroke-linecap="round"/>)";
    // The bulb is the same path as in bulbOutline, filled instead of stroked. Change both
    // together, or the shape shifts when one replaces the other.
    case ToolIcons::bulbFilled:
        return R"(<path d="M12 3a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2.1h5c0-.9.4-1.6 1-2.1A6 6 0 0 0 12 3z" fill="C"/><path d="M9 18h6M10 21h4" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)";
    case ToolIcons::volume:
        return R"(<path d="M4 9h4l5-4v14l-5-4H4z" fill="C"/><path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a7.5 7.5 0 0 1 0 11" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)";
    case ToolIcons::audioInput:
        return R"(<rect x="9" y="2" width="6" height="8" rx="1" fill="C"/><path d="M12 10v8M8 14h8M12 18v4" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>)";
    case ToolIcons::palette:
        return R"(<path d="M12 3a9 9 0 0 0 0 18c1.2 0 1.8-.8 1.8-1.7 0-1.2-1-1.5-1-2.5s.8-1.6 1.8-1.6H17a4 4 0 0 0 4-4c0-4.5-4-8.2-9-8.2z" fill="none" stroke="C" stroke-width="1.8"/><circle cx="7.5" cy="11" r="1.4" fill="C"/><circle cx="10" cy="7" r="1.4" fill="C"/><circle cx="14.5" cy="7" r="1.4" fill="C"/>)";
    // The short second stroke sets no fill. SVG's default fill is black, but a single straight
    // segment encloses nothing; a bent line there would need a fill of none.
    case ToolIcons::edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/><path d="M13 7l4 4" stroke="C" stroke-width="1.8"/>)";
    case ToolIcons::homeWork:
        return R"(<path d="M2 21V11l6-5 6 5v10h-4v-5H6v5z" fill="C"/><path d="M11 5V3h11v18h-6" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/><path d="M17 7h2M17 11h2M17 15h2" stroke="C" stroke-width="1.8"/>)";
    case ToolIcons::form:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2" fill="none" stroke="C" stroke-width="1.8"/><path d="M8 8h8M8 12h8M8 16h5" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)";
    case ToolIcons::wifi:
        return R"(<path d="M2.5 9a14 14 0 0 1 19 0M5.5 12.3a9.5 9.5 0 0 1 13 0M8.6 15.5a5 5 0 0 1 6.8 0" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/><circle cx="12" cy="19" r="1.7" fill="C"/>)";
    case ToolIcons::warning:
        return R"(<path d="M12 3L2 20.5h20z" fill="none" stroke="C" stroke-width="2" stroke-linejoin="round"/><path d="M12 9.5v5" stroke="C" stroke-width="2.2" stroke-linecap="round"/><circle cx="12" cy="17.3" r="1.2" fill="C"/>)";
    case ToolIcons::selectAll:
        return R"(<rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="C" stroke-width="1.8" stroke-dasharray="3 2"/><path d="M7.5 12.5l3 3 6-6.5" fill="none" stroke="C" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ToolIcons::deselect:
        return R"(<rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="C" stroke-width="1.8" stroke-dasharray="3 2"/><path d="M8.5 8.5l7 7M15.5 8.5l-7 7" stroke="C" stroke-width="2" stroke-linecap="round"/>)";
    // The spokes end 6.5 from the centre, inside the ring's stroke, which reaches 6 + 1.1 = 7.1,
    // so they join the ring without a gap.
    case ToolIcons::settings:
        return R"(<path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1" stroke="C" stroke-width="3.2" stroke-linecap="round"/><circle cx="12" cy="12" r="6" fill="none" stroke="C" stroke-width="2.2"/><circle cx="12" cy="12" r="2.2" fill="none" stroke="C" stroke-width="2"/>)";
    // The cross is fixed white and has no placeholder: the disc alone takes the caller's colour.
    case ToolIcons::cancel:
        return R"(<circle cx="12" cy="12" r="10" fill="C"/><path d="M8 8l8 8M16 8l-8 8" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round"/>)";
    }
    // Reached just for a value that is no enumerator; the picture is then fully transparent.
    // Without a default case, compilers can warn about an enumerator that has no outline.
    return "";
}

} // namespace

QPixmap toolPixmap(ToolIcons icon, const QColor& colour, int side, qreal devicePixelRatio) {
    // The placeholder is matched with its quotes, so a curve command C inside path data would stay
    // untouched. HexRgb drops the alpha, which comes back below as the painter's opacity.
    const QString svg =
        QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">%1</svg>)")
            .arg(QString::fromLatin1(outline(icon))
                     .replace(QStringLiteral("\"C\""),
                              QLatin1Char('"') + colour.name(QColor::HexRgb) + QLatin1Char('"')));
    QSvgRenderer renderer(svg.toUtf8());
    // The side is in logical pixels: side 24 at ratio 2 gives a bitmap of 48 × 48.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    // Set before the painter begins, so that it draws in logical coordinates and a rectangle of
    // side × side covers the whole bitmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(colour.alphaF());
    renderer.render(&painter, QRectF(0, 0, side, side));
    return pixmap;
}

// The reference stays good for the cache's lifetime: a std::map does not move its nodes, and
// nothing here erases or replaces an entry. The map therefore grows with each new combination.
const QPixmap& ToolPixmapCache::pixmap(ToolIcons icon, const QColor& colour, int side,
                                       qreal devicePixelRatio) {
    // rgba() includes the alpha, so two opacities of one colour are separate entries.
    const auto key = std::make_tuple(int(icon), colour.rgba(), side, devicePixelRatio);
    auto found = pictures_.find(key);
    if (found == pictures_.end())
        found = pictures_.emplace(key, toolPixmap(icon, colour, side, devicePixelRatio)).first;
    return found->second;
}

QIcon toolIcon(ToolIcons icon, const QColor& colour, int side) {
    return QIcon(toolPixmap(icon, colour, side, 2));
}

QIcon backToolIcon(const QColor& colour, int side, Qt::LayoutDirection direction) {
    const QPixmap arrow = toolPixmap(ToolIcons::back, colour, side, 2);
    if (direction != Qt::RightToLeft) return QIcon(arrow);
    // transformed() moves the result back into the frame, so a flip about x = 0 cuts nothing off.
    QPixmap mirrored = arrow.transformed(QTransform().scale(-1, 1));
    // Keeps the logical size equal to the arrow's: 48 pixels count as 24 at ratio 2, but as 48 at
    // ratio 1.
    mirrored.setDevicePixelRatio(arrow.devicePixelRatio());
    return QIcon(mirrored);
}

} // namespace halvoro
