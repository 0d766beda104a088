// A tracker's street map panned across 100 tiles that the local API server draws and sends over
// TLS: the map is dragged 32 pixels a frame, as a hand would, while the event loop's lateness is
// recorded. Tiles are fetched and decoded off the loop, so the stall must stay under a frame.
// Read the medians of three repetitions.
#include "BenchLoop.h"
#include "WidgetBench.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/support/AppSettings.h"
#include "core/support/Clock.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "testkit/FakeApi.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/items/tracker/TiledMapView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace halvoro;

namespace {

constexpr int kFrameMs = 16;
constexpr int kStepPx = 32;
constexpr int kTilesToCross = 100;
const QSize kView(800, 600);

void BM_MapPanning(benchmark::State& state) {
    test::FakeApi api;
    AppSettings settings = AppSettings::defaults();
    settings.apiCaFile = api.caFile();
    MyHttpOverrides http(settings);
    SystemClock clock;
    for (auto _ : state) {
        MapTileSource tiles(http, clock,
                            {QStringLiteral("https://localhost:%1").arg(api.port()),
                             QStringLiteral("local-map-key"), "HalvoroDesktop/bench"});
        TiledMapView map(&tiles);
        map.resize(kView);
        map.moveTo({35.7006, 51.3912}, 16);
        map.show();
        // The first view whole, before the hand moves.
        bench::runUntil(
            [&map] {
                map.repaint();
                return map.missingTiles() == 0;
            },
            20000);
        QSet<TileKey> seen;
        QObject::connect(&tiles, &MapTileSource::tileReady, &map,
                         [&seen](const TileKey& key) { seen.insert(key); });
        const QPoint from(kView.width() / 2, kView.height() / 2);
        QTest::mousePress(&map, Qt::LeftButton, {}, from);
        test::EventLoopLatencyProbe probe;
        QElapsedTimer frame;
        QPoint at = from;
        int frames = 0;
        while (seen.size() < kTilesToCross) {
            frame.start();
            // Westward, and back east when the hand reaches the window's edge, a row lower.
            at.rx() -= kStepPx;
            if (at.x() < 0) {
                QTest::mouseRelease(&map, Qt::LeftButton, {}, at);
                at = QPoint(kView.width(), from.y() - kStepPx);
                QTest::mousePress(&map, Qt::LeftButton, {}, at);
            }
            QMouseEvent move(QEvent::MouseMove, at, map.mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&map, &move);
            // Asleep until the frame's end, as the application is between a hand's moves.
            bench::runAsTheApplication([&frame] { return frame.elapsed() >= kFrameMs; },
                                       std::max(0, kFrameMs - int(frame.elapsed())));
            if (++frames > 5000) {
                state.SkipWithError("the tiles did not come");
                break;
            }
        }
        QTest::mouseRelease(&map, Qt::LeftButton, {}, at);
        state.counters["tiles"] = double(seen.size());
        state.counters["frames"] = frames;
        bench::reportStalls(state, probe);
    }
}

BENCHMARK(BM_MapPanning)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
