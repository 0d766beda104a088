/*
 * Measures how a building page keeps up with a steady stream of item reports. CrowdedBuilding
 * feeds both ends: shape fills the client's account, boardItems the simulated board, and report
 * the stream. All three derive an item's id and kind from the same index, so they must change
 * together. measureLiveReports connects, shows the page and then, in each iteration, sends reports
 * from a timer while FramePaints counts paints and a probe watches the event loop.
 */
#include "LiveBuildingPage.h"

#include "BenchLoop.h"
#include "SimulatedBoardClient.h"
#include "core/model/item/Item.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/BuildingWorld.h"
#include "ui/building/ItemTiles.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <map>

namespace halvoro::bench {
namespace {

constexpr int kReportsPerSecond = 1000;
constexpr int kSeconds = 10;
// A frame here is a fixed slot of the clock, not a refresh of the screen.
constexpr int kFrameMs = 16;

// Counts, per tile's picture, its paints in each 16 ms frame, and keeps the largest count.
class FramePaints : public QObject {
public:
    // Finds the tiles that exist now, so the page must be complete by then; a tile made later goes
    // uncounted.
    explicit FramePaints(QWidget& page) {
        for (auto* tile : page.findChildren<ShakingItemTile*>())
            tile->view()->installEventFilter(this);
        clock_.start();
    }
    int most() const { return most_; }
    std::int64_t paints() const { return paints_; }

protected:
    // Returning false lets the paint go on to the tile.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints_;
        // Whole division numbers the slots: 15 ms falls in frame 0, 16 ms in frame 1, 40 ms in
        // frame 2.
        const qint64 frame = clock_.elapsed() / kFrameMs;
        most_ = std::max(most_, ++counts_[{watched, frame}]);
        return false;
    }

private:
    QElapsedTimer clock_;
    std::map<std::pair<QObject*, qint64>, int> counts_;
    int most_ = 0;
    std::int64_t paints_ = 0;
};

} // namespace

// Neither `items` nor `kinds` may be empty or zero for the stream, since report divides by both
// counts.
CrowdedBuilding::CrowdedBuilding(int items, std::vector<TileKind> kinds)
    : items_(items), kinds_(std::move(kinds)) {
    const Json everyKind = test::itemRecordsOfEveryKind();
    // Reads the member, as the parameter has been moved from. The records are picked by the
    // numeric value of the type.
    for (const TileKind& kind : kinds_)
        records_.push_back(everyKind.at(std::size_t(kind.type)));
}

void CrowdedBuilding::shape(Json& account) const {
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
    Json items = Json::array();
    for (int i = 0; i < items_; ++i) {
        // A copy of the kind's record, of which only the id, region and name become the item's
        // own.
        Json record = records_[std::size_t(i) % records_.size()];
        record["id"] = kFirstItemId + i;
        record["region_id"] = i % kRegions + 1;
        record["name"] = record.value("name", std::string()) + " " + std::to_string(i);
        items.push_back(std::move(record));
    }
    building["items"] = items;
}

Json CrowdedBuilding::boardItems() const {
    Json states = Json::array();
    for (int i = 0; i < items_; ++i) {
        Json state = kinds_[std::size_t(i) % kinds_.size()].boardEntry;
        state["id"] = kFirstItemId + i;
        states.push_back(std::move(state));
    }
    return states;
}

Json CrowdedBuilding::report(std::int64_t n) const {
    // With 1,000 items, report 2,500 is for item 500 in round 2: the remainder picks the item, the
    // quotient the reading.
    const std::int64_t index = n % items_;
    Json state = kinds_[std::size_t(index) % kinds_.size()].reading(n / items_);
    state["id"] = kFirstItemId + index;
    return state;
}

void measureLiveReports(benchmark::State& state, const CrowdedBuilding& building) {
    SimulatedBoardClient board(building.boardItems());
    // A null result means connected; otherwise the text ends the benchmark before a page is built.
    if (const char* failure =
            board.connect([&building](Json& account) { building.shape(account); }))
        return state.SkipWithError(failure);
    test::ScreensFixture parts(board.client(), test::ScreensFixture::noFloorPictures(), true);
    QWidget window;
    window.resize(kPageWindow);
    // Declared after the window, so it is destroyed first and leaves its parent; the window would
    // otherwise delete a child that lives on the stack.
    BuildingPage page(parts.screens);
    page.setParent(&window);
    page.resize(kPageWindow);
    window.show();
    QCoreApplication::processEvents();

    std::int64_t changes = 0;
    // Connected once, so the count runs on through the iterations and each one subtracts its
    // starting value.
    for (const auto& item : board.building().items())
        QObject::connect(&*item, &Item::changed, [&changes] { ++changes; });
    for (auto _ : state) {
        FramePaints paints(page);
        test::EventLoopLatencyProbe probe;
        const std::int64_t changesBefore = changes;
        std::int64_t due = 0;
        std::int64_t sent = 0;
        QElapsedTimer run;
        QTimer reports;
        reports.setTimerType(Qt::PreciseTimer);
        QObject::connect(&reports, &QTimer::timeout, [&] {
            // As many reports as are due by now: the timer's ticks may come late.
            const qint64 dueNow = run.elapsed() * kReportsPerSecond / 1000 + 1;
            // At 1,000 a second, dueNow is the elapsed milliseconds plus 1: after a tick at 2 ms
            // has brought the total to 3, one at 7 ms sends 5 more.
            while (due < dueNow)
                sent += board.simulator().changeItems(Json::array({building.report(due++)}));
        });
        // Started ahead of the timer, whose handler reads the elapsed time.
        run.start();
        reports.start(1);
        // The timer's ticks wake the sleeping loop, so the condition is checked again soon after
        // 10 s; the extra second is only a limit.
        runAsTheApplication([&] { return run.elapsed() >= kSeconds * 1000; },
                            kSeconds * 1000 + 1000);
        reports.stop();
        state.counters["reports_per_s"] = double(sent) / kSeconds;
        state.counters["changes_per_s"] = double(changes - changesBefore) / kSeconds;
        state.counters["paints"] = double(paints.paints());
        state.counters["most_paints_of_a_tile_in_a_frame"] = paints.most();
        reportStalls(state, probe);
    }
}

} // namespace halvoro::bench
