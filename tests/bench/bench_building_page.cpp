// The building page of a large building. Opening: the page of a building of N items in 50
// regions, built and painted whole in a window, against N plain QLabel tiles laid in the same
// grid in the same window, the two in turn in every iteration, at 100 and at 1,000 items. Live
// updates: 1,000 state reports a second from the simulated board over loopback UDP for 10 s
// while the page shows; each tile may redraw at most once a frame, and the event loop's
// lateness is reported as percentiles.
#include "BenchLoop.h"
#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "testkit/ItemFixtures.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/BuildingWorld.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/building/GenericItemView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>

using namespace halvoro;

namespace {

constexpr int kRegions = 50;
const QSize kWindow(1000, 1400);

// `items` switched lights spread over 50 regions of one floor, the account their building's
// owner (so every region shows).
void spreadOverRegions(Json& account, int items) {
    Json& building = account["buildings"][0];
    building["floors"] =
        Json::array({Json{{"id", 1}, {"building_id", 10}, {"name", "Ground"}, {"image", ""}}});
    Json regions = Json::array();
    for (int r = 0; r < kRegions; ++r)
        regions.push_back(Json{{"id", r + 1},
                               {"floor_id", 1},
                               {"name", "Region " + std::to_string(r + 1)},
                               {"x", 0.1},
                               {"y", 0.1}});
    building["regions"] = regions;
    Json lights = Json::array();
    for (int i = 0; i < items; ++i)
        lights.push_back(
            test::lightRecord(100000 + i, i % kRegions + 1, "Light " + std::to_string(i)));
    building["items"] = lights;
}

Json boardStates(int items) {
    Json states = Json::array();
    for (int i = 0; i < items; ++i)
        states.push_back(Json{{"id", 100000 + i}, {"st", 0}});
    return states;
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
    test::ItemWorldHolder holder{
        test::ItemWorld(test::itemRecordsOfEveryKind(),
                        [items](Json& account) { spreadOverRegions(account, items); })};
    test::ScreensFixture parts(holder.world.app);
    QWidget window;
    window.resize(kWindow);
    window.show();
    QCoreApplication::processEvents();
    const auto paintWhole = [&window](QWidget* content) {
        content->setParent(&window);
        content->resize(kWindow);
        content->show();
        const QPixmap picture = window.grab();
        delete content;
        return !picture.isNull();
    };
    bench::sideBySide(
        state,
        {"labels_us", "labels did not paint",
         [&] { return paintWhole(plainTiles(items, regionGridColumns(kWindow.width()))); }},
        {"page_us", "the page did not paint", [&] {
             holder.world.app.sent.all.clear();
             return paintWhole(new BuildingPage(parts.screens));
         }});
}

BENCHMARK(BM_OpenBuildingPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Counts, per drawn item picture, its paints in each 16 ms frame, and keeps the largest count.
class FramePaints : public QObject {
public:
    explicit FramePaints(QWidget& page) {
        for (auto* picture : page.findChildren<GenericItemView*>())
            picture->installEventFilter(this);
        clock_.start();
    }
    int most() const { return most_; }
    std::int64_t paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints_;
        const qint64 frame = clock_.elapsed() / 16;
        most_ = std::max(most_, ++counts_[{watched, frame}]);
        return false;
    }

private:
    QElapsedTimer clock_;
    std::map<std::pair<QObject*, qint64>, int> counts_;
    int most_ = 0;
    std::int64_t paints_ = 0;
};

void BM_LiveUpdates(benchmark::State& state) {
    constexpr int kItems = 1000;
    constexpr int kSeconds = 10;
    boardsim::BoardSimConfig config;
    config.id = 100;
    config.uid = "HV-MAIN-1";
    config.keyText = "0123456789abcdef";
    config.infoLabel = test::kInfoLabel;
    config.commonSession = 0x11110001;
    config.itemsJson = QByteArray::fromStdString(boardStates(kItems).dump());
    boardsim::BoardSimulator simulator(config);
    if (!simulator.start()) return state.SkipWithError("the board did not start");
    test::TestApp client(
        test::TestApp::Options{.sendForReal = true, .boardPort = simulator.port()});
    Json account = test::itemWorldAccount(test::itemRecordsOfEveryKind());
    account["buildings"][0]["devices"][0]["pk"] = config.keyText;
    spreadOverRegions(account, kItems);
    const auto user = client.signIn(account);
    KnxDevice& board = *user->buildings.at(0)->getDevice();
    client.app.communicationManager().initReceiver();
    BoardSession& session = client.app.boardSessions().of(board);
    session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
    client.app.boardLink().sendLogin(board);
    if (!bench::runUntil(
            [&] { return session.localUp() && session.keys().sessionKey.size() >= 16; }))
        return state.SkipWithError("no session with the board");

    test::ScreensFixture parts(client);
    QWidget window;
    window.resize(kWindow);
    BuildingPage page(parts.screens);
    page.setParent(&window);
    page.resize(kWindow);
    window.show();
    QCoreApplication::processEvents();

    std::int64_t sent = 0;
    std::int64_t taken = 0;
    for (const auto& item : user->buildings.at(0)->items())
        QObject::connect(&*item, &Item::changed, [&taken] { ++taken; });
    for (auto _ : state) {
        FramePaints paints(page);
        test::EventLoopLatencyProbe probe;
        QTimer reports;
        reports.setTimerType(Qt::PreciseTimer);
        QObject::connect(&reports, &QTimer::timeout, [&] {
            const std::int64_t n = sent++;
            simulator.changeItems(Json::array(
                {Json{{"id", 100000 + n % kItems}, {"st", (n / kItems) % 2 == 0 ? 1 : 0}}}));
        });
        reports.start(1);
        QElapsedTimer run;
        run.start();
        bench::runUntil([&] { return run.elapsed() >= kSeconds * 1000; }, kSeconds * 1000 + 1000);
        reports.stop();
        bench::runUntil([&] { return taken >= sent; }, 2000);
        state.counters["reports_per_s"] = double(sent) / kSeconds;
        state.counters["taken"] = double(taken);
        state.counters["paints"] = double(paints.paints());
        state.counters["most_paints_of_a_tile_in_a_frame"] = paints.most();
        state.counters["stall_p50_ms"] = double(probe.percentileMs(0.5));
        state.counters["stall_p90_ms"] = double(probe.percentileMs(0.9));
        state.counters["stall_p99_ms"] = double(probe.percentileMs(0.99));
        state.counters["stall_max_ms"] = double(probe.longestStallMs());
    }
}
BENCHMARK(BM_LiveUpdates)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
