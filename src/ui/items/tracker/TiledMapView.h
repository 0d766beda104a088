#pragma once

#include "core/support/GeoPoint.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace halvoro {

class MapTileSource;
struct TileKey;

// A street map in the Web Mercator projection over 256-pixel XYZ tiles: dragged to pan, zoomed
// by the wheel or a double click about the pointer, unconstrained at the world's edges. Tiles
// not at hand yet show the next coarser one scaled up, or the background.
class TiledMapView : public QWidget {
    Q_OBJECT
public:
    // Native tiles go up to this level; deeper views scale them up.
    static constexpr int kNativeZoom = 19;
    static constexpr double kMaxZoom = 22;

    struct Marker {
        GeoPoint at;
        QColor colour;
        // The pin's size, centred in a square of `box` on the point.
        int size = 40;
        int box = 50;
        // Left out where it would crowd a pin drawn already, so that what lies between shows.
        bool thinned = false;
        // Drawn as this symbol, its point at the box's centre.
        Symbol symbol = Symbol::LocationPin;
    };
    // Pins that may be left out keep this many of their boxes from every pin drawn.
    static constexpr double kThinnedSpacing = 2;

    // Without `tiles` the map shows its background alone.
    explicit TiledMapView(MapTileSource* tiles, QWidget* parent = nullptr);

    void moveTo(const GeoPoint& centre, double zoom);
    // Until the user moves the map: about `centre`, the largest zoom up to `mostZoom` at which
    // every one of `points` lies in the view, a marker's box from its edges. Sizing the map
    // fits it again.
    void fitTo(std::vector<GeoPoint> points, const GeoPoint& centre, double mostZoom);
    const GeoPoint& centre() const { return centre_; }
    double zoom() const { return zoom_; }
    void setMarkers(std::vector<Marker> markers);
    const std::vector<Marker>& markers() const { return markers_; }
    // The markers drawn at the present zoom, in the order they are drawn: the thinned ones kept,
    // then the others over them.
    std::vector<Marker> shownMarkers() const;
    // A dashed line through the points, in order; fewer than two draw none.
    void setRoute(std::vector<GeoPoint> route);
    const std::vector<GeoPoint>& route() const { return route_; }
    // Tiles the last paint wanted and did not have; -1 before the first paint.
    int missingTiles() const { return missing_; }

    // The point at `geo` in a world of 256 × 2^zoom pixels; latitudes beyond the projection's
    // reach (about 85.05°) are held at its edge.
    static QPointF worldPixel(const GeoPoint& geo, double zoom);
    static GeoPoint geoAt(const QPointF& pixel, double zoom);
    // The widget point of `geo` as the map shows now.
    QPointF pointOf(const GeoPoint& geo) const;

Q_SIGNALS:
    // The map was moved or zoomed, by the user or by `moveTo`.
    void viewMoved(const GeoPoint& centre, double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Fit {
        std::vector<GeoPoint> points;
        GeoPoint centre;
        double mostZoom = 0;
    };

    void applyFit();
    void zoomAbout(QPointF point, double zoom);
    void paintTiles(QPainter& painter);
    void paintRoute(QPainter& painter) const;
    void paintMarkers(QPainter& painter) const;

    QPointer<MapTileSource> tiles_;
    GeoPoint centre_;
    double zoom_ = 5;
    std::vector<Marker> markers_;
    std::vector<GeoPoint> route_;
    std::optional<QPointF> dragFrom_;
    std::optional<Fit> fit_;
    int missing_ = -1;
};

} // namespace halvoro
