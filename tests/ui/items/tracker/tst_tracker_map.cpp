// The street map under a tracker's screens: where places fall on it, and its tiles from the
// local API server over TLS.
#include "TrackerMapWorld.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/tracker/TiledMapView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(TiledMapView, PlacesFallWhereWebMercatorPutsThem) {
    // The projection's own landmarks: its square world ends at atan(sinh(pi)) north and south,
    // and atan(sinh(pi / 2)) lies a quarter of the way down.
    const struct {
        GeoPoint geo;
        double zoom;
        // At zoom z the world is 256 * 2^z pixels square, measured from its north-west corner. At
        // zoom 3 that is 2048, so longitude -90 falls a quarter of the way across, at 512, and
        // latitude -66.5 three quarters of the way down, at 1536.
        QPointF pixel;
    } cases[] = {
        {{0, 0}, 0, {128, 128}},
        {{85.05112877980659, -180}, 0, {0, 0}},
        {{-85.05112877980659, 180}, 0, {256, 256}},
        {{66.51326044311186, 90}, 0, {192, 64}},
        {{0, 0}, 1, {256, 256}},
        {{-66.51326044311186, -90}, 3, {512, 1536}},
        {{89.9, 0}, 0, {128, 0}}, // beyond the projection: held at its edge
    };
    for (const auto& c : cases) {
        const QPointF pixel = TiledMapView::worldPixel(c.geo, c.zoom);
        EXPECT_NEAR(pixel.x(), c.pixel.x(), 1e-6) << c.geo.latitude << "," << c.geo.longitude;
        EXPECT_NEAR(pixel.y(), c.pixel.y(), 1e-6) << c.geo.latitude << "," << c.geo.longitude;
    }
    const GeoPoint tehran{35.7006, 51.3912};
    const GeoPoint back = TiledMapView::geoAt(TiledMapView::worldPixel(tehran, 18), 18);
    // At zoom 18 a pixel spans about 5e-6 degrees of longitude, so this tolerance fails if either
    // direction rounds to whole pixels.
    EXPECT_NEAR(back.latitude, tehran.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, tehran.longitude, 1e-9);
}

TEST(TiledMapView, DraggingAndTheWheelKeepThePlaceUnderThePointer) {
    TiledMapView map(nullptr);
    // The size fixes the view's middle at (200, 150), which the press and the offset arithmetic
    // below both rely on.
    map.resize(400, 300);
    map.show();
    const GeoPoint start{35.7, 51.4};
    map.moveTo(start, 10);
    QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&map, QPoint(250, 110));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(250, 110));
    EXPECT_NEAR(map.pointOf(start).x(), 250, 1e-6) << "the place dragged follows the pointer";
    EXPECT_NEAR(map.pointOf(start).y(), 110, 1e-6);

    const QPointF under(120, 80);
    // Taken before the wheel turns, from the centre as the drag left it: the pointer is 80 pixels
    // left of the middle and 70 above it. The same place must still be under the pointer at the
    // new zoom.
    const GeoPoint place = TiledMapView::geoAt(
        TiledMapView::worldPixel(map.centre(), map.zoom()) + under - QPointF(200, 150), map.zoom());
    // A wheel notch is 120 units of angle, so 240 is two notches and takes zoom 10 to 11.
    QWheelEvent wheel(under, map.mapToGlobal(under), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &wheel);
    EXPECT_DOUBLE_EQ(map.zoom(), 11) << "two notches, half a level each";
    EXPECT_NEAR(map.pointOf(place).x(), under.x(), 1e-6);
    EXPECT_NEAR(map.pointOf(place).y(), under.y(), 1e-6);
}

TEST(MapTileSource, ATileComesOverTlsWithTheKeyAndTheAppsNameAndIsDecodedOnce) {
    test::TileServer server;
    const TileKey key{3, 4, 2};
    QSignalSpy ready(&server.tiles, &MapTileSource::tileReady);
    // The first call starts the fetch and returns null; the second finds it under way and must not
    // send another, which the request count below proves.
    EXPECT_EQ(server.tiles.tile(key), nullptr) << "not at hand yet";
    EXPECT_EQ(server.tiles.tile(key), nullptr);
    ASSERT_TRUE(test::waitUntil([&ready] { return ready.count() > 0; }));
    const QImage* image = server.tiles.tile(key);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(256, 256));
    const Json requests = server.api.requests();
    ASSERT_EQ(requests.size(), 1u) << "asked once, however often it was wanted";
    const Json& request = requests[0];
    // The path ends in zoom, column and row, in the order of the key's fields: {3, 4, 2} gives
    // 3/4/2.
    EXPECT_EQ(request["path"], "/shiveh/xyz/1.0.0/Shiveh:Shiveh@EPSG:3857@png/3/4/2.png");
    EXPECT_EQ(request["query"]["x-api-key"], "local-map-key");
    EXPECT_EQ(request["headers"]["user-agent"], "HalvoroDesktop/test");
}

TEST(MapTileSource, ARefusedTileIsAskedAgainOnlyAfterAPause) {
    test::TileServer server(QStringLiteral("not-the-key"));
    QSignalSpy ready(&server.tiles, &MapTileSource::tileReady);
    const TileKey key{2, 1, 1};
    server.tiles.tile(key);
    // The spy cannot be waited on here, since a refused tile gives no tileReady; the count of
    // running fetches falling to zero marks the refusal.
    ASSERT_TRUE(test::waitUntil([&] { return server.tiles.fetching() == 0; }));
    EXPECT_EQ(ready.count(), 0);
    // The manual clock has not moved, so however slow the run is, this call falls within the pause
    // and starts nothing.
    EXPECT_EQ(server.tiles.tile(key), nullptr);
    EXPECT_EQ(server.tiles.fetching(), 0) << "not at once";
    server.clock.advance(15000);
    EXPECT_EQ(server.tiles.tile(key), nullptr);
    EXPECT_EQ(server.tiles.fetching(), 1) << "after the pause";
}

TEST(MapTileSource, PanningAwayStopsTheFetchesOfTilesNoLongerShown) {
    test::TileServer server;
    for (int x = 0; x < 8; ++x)
        server.tiles.tile({3, x, 3});
    // At zoom 3 the world is 2^3 = 8 tiles wide, so these are one whole row, all fetched at the
    // same time.
    EXPECT_EQ(server.tiles.fetching(), 8);
    QSignalSpy ready(&server.tiles, &MapTileSource::tileReady);
    server.tiles.abandonAllBut({TileKey{3, 7, 3}});
    EXPECT_EQ(server.tiles.fetching(), 1);

    ASSERT_TRUE(test::waitUntil([&ready] { return ready.count() > 0; }));
    // The first tile announced must be the one kept; a signal from an abandoned fetch would show
    // up here as another key.
    EXPECT_EQ(ready.at(0).at(0).value<TileKey>(), (TileKey{3, 7, 3}));
}

TEST(TiledMapView, ShowsEveryTileOfItsViewOnceServed) {
    test::TileServer server;
    TiledMapView map(&server.tiles);
    map.resize(600, 400);
    // A zoom between whole levels checks that the view is also covered when tiles have to be
    // scaled.
    map.moveTo({35.7006, 51.3912}, 16.3);
    map.show();
    ASSERT_TRUE(test::waitUntil([&] {
        // Painting at once on each try means the count of missing tiles is read after a fresh
        // paint, not after one still queued.
        map.repaint();
        return map.missingTiles() == 0;
    }));
    const QImage shot = map.grab().toImage();

    // The local server's town: white streets on its ground, nothing of the grey background.
    EXPECT_NE(shot.pixelColor(300, 200), QColor(0xE0, 0xE0, 0xE0));
}

} // namespace
} // namespace halvoro
