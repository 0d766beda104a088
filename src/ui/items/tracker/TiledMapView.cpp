/*
 * Draws a street map that can be dragged and zoomed, with a route and markers on top. The view is
 * a centre and a fractional zoom; `worldPixel` and `geoAt` convert between places and pixels of
 * the whole world at a zoom, and painting and mouse handling are built on them. A pending fit is
 * applied again at each resize until `moveTo`, a zoom or a left press takes over. Painting
 * requests the tiles it needs, and each arriving tile triggers another paint.
 */
#include "ui/items/tracker/TiledMapView.h"

#include "ui/items/tracker/MapTileSource.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoro {
namespace {

constexpr double kTile = 256;
constexpr qreal kRadius = 12;
const QColor kBackground(0xE0, 0xE0, 0xE0);
// atan(sinh(pi)): where the square world of the projection ends.
constexpr double kMaxLatitude = 85.05112877980659;
// A wheel notch zooms by half a level.
constexpr double kZoomPerNotch = 0.5;

// The world's side in pixels: 256 at zoom 0, 512 at zoom 1, and about 724 at zoom 1.5.
double worldSize(double zoom) {
    return kTile * std::exp2(zoom);
}

} // namespace

TiledMapView::TiledMapView(MapTileSource* tiles, QWidget* parent) : QWidget(parent), tiles_(tiles) {
    // The corners outside the rounded frame are left unpainted, so Qt must still draw what lies
    // behind the widget.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    if (tiles_) connect(tiles_, &MapTileSource::tileReady, this, [this] { update(); });
}

// Web Mercator, with y growing southwards: latitude 0, longitude 0 at zoom 1 gives (256, 256), the
// middle of a 512-pixel world. The latitude is clamped because the logarithm runs to infinity at
// the poles. Longitude is not, so places past 180 degrees continue beyond the world's edge.
QPointF TiledMapView::worldPixel(const GeoPoint& geo, double zoom) {
    const double size = worldSize(zoom);
    const double lat = std::clamp(geo.latitude, -kMaxLatitude, kMaxLatitude);
    const double sine = std::sin(lat * std::numbers::pi / 180);
    const double x = (geo.longitude + 180) / 360 * size;
    const double y = (0.5 - std::log((1 + sine) / (1 - sine)) / (4 * std::numbers::pi)) * size;
    return {x, y};
}

GeoPoint TiledMapView::geoAt(const QPointF& pixel, double zoom) {
    const double size = worldSize(zoom);
    const double longitude = pixel.x() / size * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * pixel.y() / size);
    const double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

// The centre's place falls on the widget's middle, and everything else is offset from there in
// pixels of the current zoom.
QPointF TiledMapView::pointOf(const GeoPoint& geo) const {
    return worldPixel(geo, zoom_) - worldPixel(centre_, zoom_) + QPointF(width(), height()) / 2;
}

void TiledMapView::moveTo(const GeoPoint& centre, double zoom) {
    // Without dropping the fit, the next resize would undo this move.
    fit_.reset();
    centre_ = centre;
    zoom_ = std::clamp(zoom, 0.0, kMaxZoom);
    update();
    Q_EMIT viewMoved(centre_, zoom_);
}

// The request is stored as well as applied, because the right zoom depends on the widget's size.
// Unlike `moveTo`, fitting does not emit `viewMoved`.
void TiledMapView::fitTo(std::vector<GeoPoint> points, const GeoPoint& centre, double mostZoom) {
    fit_ = Fit{std::move(points), centre, mostZoom};
    applyFit();
}

void TiledMapView::applyFit() {
    // Before the widget has a size the fit just waits; `resizeEvent` tries again.
    if (!fit_ || width() <= 0 || height() <= 0) return;
    // The largest marker box is kept free at the edges. Only markers already set count, as
    // `setMarkers` does not fit again.
    int box = 0;
    for (const Marker& marker : markers_)
        box = std::max(box, marker.box);
    // The room on each side of the centre, in pixels, and each point's distance from it at zoom
    // 0: a point's distance doubles with each zoom level.
    const double roomX = std::max(1.0, width() / 2.0 - box);
    const double roomY = std::max(1.0, height() / 2.0 - box);
    const QPointF middle = worldPixel(fit_->centre, 0);
    double zoom = fit_->mostZoom;
    // Each point can only lower the zoom, and the tightest axis decides. With 256 pixels of room,
    // a point 1 pixel away at zoom 0 allows zoom 8 and one 4 pixels away allows zoom 6. An axis
    // with no distance sets no limit and is skipped, which also avoids dividing by zero.
    for (const GeoPoint& point : fit_->points) {
        const QPointF away = worldPixel(point, 0) - middle;
        if (away.x() != 0) zoom = std::min(zoom, std::log2(roomX / std::abs(away.x())));
        if (away.y() != 0) zoom = std::min(zoom, std::log2(roomY / std::abs(away.y())));
    }
    centre_ = fit_->centre;
    zoom_ = std::clamp(zoom, 0.0, kMaxZoom);
    update();
}

void TiledMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyFit();
}

void TiledMapView::setMarkers(std::vector<Marker> markers) {
    markers_ = std::move(markers);
    update();
}

void TiledMapView::setRoute(std::vector<GeoPoint> route) {
    route_ = std::move(route);
    update();
}

void TiledMapView::zoomAbout(QPointF point, double zoom) {
    fit_.reset();
    // Clamped before the centre is worked out; otherwise the map would slide at the zoom limits
    // though its scale stays put.
    zoom = std::clamp(zoom, 0.0, kMaxZoom);
    // The place under the pointer stays under it.
    const QPointF offset = point - QPointF(width(), height()) / 2;
    // Say the centre is at world x 1000 and the pointer 100 to its right, over 1100. One level
    // deeper that place is at 2200, so the new centre is 2100 and the pointer is still 100 away
    // from it.
    const GeoPoint under = geoAt(worldPixel(centre_, zoom_) + offset, zoom_);
    centre_ = geoAt(worldPixel(under, zoom) - offset, zoom);
    zoom_ = zoom;
    update();
    Q_EMIT viewMoved(centre_, zoom_);
}

void TiledMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // Everything drawn after this is cut to the rounded frame, in the order tiles, route, markers,
    // so markers end up on top.
    painter.setClipPath(frame);
    painter.fillRect(rect(), kBackground);
    paintTiles(painter);
    paintRoute(painter);
    paintMarkers(painter);
}

void TiledMapView::paintTiles(QPainter& painter) {
    missing_ = 0;
    if (!tiles_) return;
    // The nearest whole level is drawn and scaled to the real zoom. At zoom 14.4, level 14 tiles
    // appear about 338 pixels wide; at 14.5, level 15 tiles appear about 181 wide, provided the
    // native limit allows that level. Beyond that limit the last level is stretched.
    const int level = std::clamp(int(std::floor(zoom_ + 0.5)), 0, kNativeZoom);
    const double scale = std::exp2(zoom_ - level);
    const double shown = kTile * scale;
    const QPointF topLeft = worldPixel(centre_, level) * scale - QPointF(width(), height()) / 2;
    const int count = 1 << level;
    const int firstX = int(std::floor(topLeft.x() / shown));
    const int lastX = int(std::floor((topLeft.x() + width()) / shown));
    // Rows stop at the first and last of the level, as the world does not repeat north and south.
    const int firstY = std::max(0, int(std::floor(topLeft.y() / shown)));
    const int lastY = std::min(count - 1, int(std::floor((topLeft.y() + height()) / shown)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1);
    QSet<TileKey> wanted;
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x) {
            // Unconstrained: the world repeats east and west.
            const TileKey key{level, ((x % count) + count) % count, y};
            // Positioned by the unwrapped column: at level 2, with 4 columns, column -1 loads tile
            // 3 but is drawn to the left of column 0.
            const QRectF target(x * shown - topLeft.x(), y * shown - topLeft.y(), shown, shown);
            wanted.insert(key);
            if (const QImage* image = tiles_->tile(key)) {
                painter.drawImage(target, *image);
                continue;
            }
            // Counts tiles absent at their own level, even where a coarser picture fills the gap.
            ++missing_;
            if (level == 0) continue;
            const TileKey parent{level - 1, key.x / 2, key.y / 2};
            if (const QImage* coarse = tiles_->cached(parent))
                painter.drawImage(
                    target, *coarse,
                    QRectF(key.x % 2 * kTile / 2, key.y % 2 * kTile / 2, kTile / 2, kTile / 2));
        }
    // Done after the loop, when `wanted` holds every tile of this frame, including those whose
    // fetch has just started.
    tiles_->abandonAllBut(wanted);
}

void TiledMapView::paintRoute(QPainter& painter) const {
    if (route_.size() < 2) return;
    QPolygonF line;
    for (const GeoPoint& point : route_)
        line << pointOf(point);
    QPen pen(QColor(Qt::blue), 4, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // Dashes of 8 and gaps of 4 pixels, in units of the pen's width.
    pen.setDashPattern({2, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

// Markers not marked `thinned` are kept whatever their spacing. A thinned one is dropped when it
// is too close to one of those or to a thinned one kept earlier, so list order decides who stays.
// Distances are in pixels at the current zoom, so zooming in brings more back. The fixed ones are
// appended last and thus drawn above the rest.
std::vector<TiledMapView::Marker> TiledMapView::shownMarkers() const {
    std::vector<Marker> fixed;
    std::vector<Marker> kept;
    for (const Marker& marker : markers_)
        if (!marker.thinned) fixed.push_back(marker);
    const auto crowds = [this](const Marker& marker, const std::vector<Marker>& drawn) {
        const QPointF at = pointOf(marker.at);
        return std::any_of(drawn.begin(), drawn.end(), [&](const Marker& other) {
            const double spacing = kThinnedSpacing * std::max(marker.box, other.box);
            return QLineF(at, pointOf(other.at)).length() < spacing;
        });
    };
    for (const Marker& marker : markers_)
        if (marker.thinned && !crowds(marker, fixed) && !crowds(marker, kept))
            kept.push_back(marker);
    kept.insert(kept.end(), fixed.begin(), fixed.end());
    return kept;
}

void TiledMapView::paintMarkers(QPainter& painter) const {
    for (const Marker& marker : shownMarkers()) {
        const QPointF at = pointOf(marker.at);
        const QRectF box(at.x() - marker.box / 2.0, at.y() - marker.box / 2.0, marker.box,
                         marker.box);
        if (!box.intersects(QRectF(rect()))) continue;
        const QRectF icon(box.center() - QPointF(marker.size, marker.size) / 2,
                          QSizeF(marker.size, marker.size));
        symbolIcon(marker.symbol, marker.colour, marker.size).paint(&painter, icon.toAlignedRect());
    }
}

void TiledMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Pressing already ends the fit, so that a resize during or after the drag does not pull the
    // map back.
    fit_.reset();
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void TiledMapView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QWidget::mouseMoveEvent(event);
    const QPointF moved = event->position() - *dragFrom_;
    // Each step is measured from the previous position, because the centre has already taken up
    // the earlier movement.
    dragFrom_ = event->position();
    // The movement is subtracted: dragging right brings western places into view, so the centre
    // goes west.
    centre_ = geoAt(worldPixel(centre_, zoom_) - moved, zoom_);
    update();
    Q_EMIT viewMoved(centre_, zoom_);
}

void TiledMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void TiledMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    zoomAbout(event->position(), zoom_ + 1);
}

void TiledMapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 units for a usual wheel notch, so 120 zooms by half a level and a finer step
    // of 60 by a quarter.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) zoomAbout(event->position(), zoom_ + notches * kZoomPerNotch);
    // Accepted even without vertical movement, so that a scrolling parent does not move while the
    // pointer is on the map.
    event->accept();
}

} // namespace halvoro
