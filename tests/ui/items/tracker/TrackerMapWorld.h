/*
 * Sets up what the tracker tests share: TileServer joins a local HTTPS server, a manual clock and
 * a tile source that trusts the server's certificate, and TrackerWorld hands the tracker's screens
 * that source, or null when a test needs no tiles.
 */
#pragma once

// A tracker's screens over the local API server's map tiles.
#include "../ItemScreens.h"
#include "core/model/items/tracker/Tracker.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/support/AppSettings.h"
#include "testkit/FakeApi.h"
#include "testkit/ManualClock.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/items/tracker/TrackerDialog.h"

namespace halvoro::test {

inline AppSettings trustingSettings(const FakeApi& api) {
    AppSettings settings = AppSettings::defaults();
    settings.apiCaFile = api.caFile();
    return settings;
}

struct TileServer {
    explicit TileServer(const QString& key = QStringLiteral("local-map-key"))
        : tiles(http, clock,
                MapTileAddress{QStringLiteral("https://localhost:%1").arg(api.port()), key,
                               "HalvoroDesktop/test"}) {}

    // Built in this order, each from those above: settings reads the CA file of api, http takes
    // settings, and tiles takes http, clock and the port of api.
    FakeApi api;
    AppSettings settings = trustingSettings(api);
    MyHttpOverrides http{settings};
    test::ManualClock clock;
    MapTileSource tiles;
};

struct TrackerWorld : KindScreens<Tracker> {
    TrackerWorld() : KindScreens(ItemTypes::tracker) {}
    std::shared_ptr<Tracker> tracker() { return item(); }
    TrackerScreens screens(MapTileSource* tiles = nullptr) { return {context, tiles}; }
};

} // namespace halvoro::test
