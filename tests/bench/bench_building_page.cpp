// The building page of a large building. Opening: the page of a building of N switched lights in
// 50 regions, built and painted whole in a window, against N plain QLabel tiles laid in the same
// grid in the same window, the two in turn in every iteration, at 100 and at 1,000 items. Live
// updates: 1,000 state reports a second from the simulated board over loopback UDP for 10 s
// while the page of N lights shows, at 100 and at 1,000 items; each tile may redraw at most once
// a frame, and the event loop's lateness is reported as percentiles, its longest under a frame
// (16 ms). Read the medians of three repetitions.
#include "BenchLoop.h"
#include "LiveBuildingPage.h"
#include "WidgetBench.h"
#include "testkit/ItemFixtures.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/BuildingWorld.h"
#include "ui/building/FloorPlanLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

// Lights the board switches on and off in turn.
bench::CrowdedBuilding lights(int items) {
    return {items, {{ItemTypes::swLight, Json{{"st", 0}}, [](std::int64_t round) {
                         return Json{{"st", round % 2 == 0 ? 1 : 0}};
                     }}}};
}

// N plain labels in the page's grid: the same columns, padding and spacing.
QWidget* plainTiles(int count, int columns) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    for (int i = 0; i < count; ++i)
        layout->addWidget(new QLabel(QStringLiteral("Item %1").arg(i)), i / columns, i % columns);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid);
    return scroll;
}

void BM_OpenBuildingPage(benchmark::State& state) {
    const int items = int(state.range(0));
    const bench::CrowdedBuilding building = lights(items);
    test::ItemWorldHolder holder{test::ItemWorld(
        test::itemRecordsOfEveryKind(), [&building](Json& account) { building.shape(account); })};
    test::ScreensFixture parts(holder.world.app);
    QWidget window;
    window.resize(bench::kPageWindow);
    window.show();
    QCoreApplication::processEvents();
    const auto paintWhole = [&window](QWidget* content) {
        content->setParent(&window);
        content->resize(bench::kPageWindow);
        content->show();
        const QPixmap picture = window.grab();
        delete content;
        return !picture.isNull();
    };
    bench::sideBySide(state,
                      {"labels_us", "labels did not paint",
                       [&] {
                           return paintWhole(
                               plainTiles(items, regionGridColumns(bench::kPageWindow.width())));
                       }},
                      {"page_us", "the page did not paint", [&] {
                           holder.world.app.sent.all.clear();
                           return paintWhole(new BuildingPage(parts.screens));
                       }});
}

BENCHMARK(BM_OpenBuildingPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LiveUpdates(benchmark::State& state) {
    bench::measureLiveReports(state, lights(int(state.range(0))));
}
BENCHMARK(BM_LiveUpdates)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
