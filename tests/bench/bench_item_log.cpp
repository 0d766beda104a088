// The item log: what its board's messages cost, and what its viewer costs to draw.
//
// An item's log messages from its board, the 60th against the first of the same size: what a
// message costs once the log holds the 59 before it. A dimmer's log takes the entries; an alarm
// panel's also writes each entry's sentence. With 200 entries a message the 60th runs past the
// 10,000 entries a log keeps, so the earliest go as well.
//
// The viewer's chart of a year of readings, from the entries to its first paint, against a plain
// Qt Charts line series of the same points in a view of the same size, in turn in every
// iteration, at 2,000 and 100,000 points. The viewer thins a long span to what its width can
// show.
//
// The viewer's period changed every frame (a week, a month, a quarter, a year) over an item
// whose log is full, while the event loop's lateness is recorded: each redraw must stay under a
// frame. Read the medians.
#include "BenchLoop.h"
#include "WidgetBench.h"
#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/items/common/LogTags.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/security/Security.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "testkit/ItemWorld.h"
#include "testkit/RecordWorld.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"

#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace halvoro;

constexpr int kMessages = 60;

// `kMessages` log messages of `entries` entries each, the times running on: a dimmer's level or
// the panel armed by a remote.
std::vector<Json> logMessages(int entries, bool alarm) {
    std::vector<Json> messages;
    int t = 1'700'000'000;
    for (int m = 0; m < kMessages; ++m) {
        Json list = Json::array();
        for (int e = 0; e < entries; ++e, ++t)
            list.push_back(alarm ? Json{{"t", t}, {"log", 5}, {"id", 12}, {"status", 1}}
                                 : Json{{"t", t}, {"st", 1}, {"br", t % 100}});
        messages.push_back(Json{{"com", 19}, {"append", true}, {"log", std::move(list)}});
    }
    return messages;
}

void BM_LogMessageSixtiethOverFirst(benchmark::State& state) {
    const int entries = int(state.range(0));
    const bool alarm = state.range(1) == 1;
    const std::vector<Json> messages = logMessages(entries, alarm);
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{};
    Clock::duration sixtiethTime{};
    for (auto _ : state) {
        test::RecordWorld world;
        const std::shared_ptr<Item> item =
            alarm ? std::shared_ptr<Item>(world.item<Security>(ItemTypes::security))
                  : std::shared_ptr<Item>(world.item<Dimmer>(ItemTypes::dimLight));
        for (int m = 0; m < kMessages; ++m) {
            const auto start = Clock::now();
            item->onUpdateItem(messages[std::size_t(m)]);
            const auto took = Clock::now() - start;
            if (m == 0) firstTime += took;
            if (m == kMessages - 1) sixtiethTime += took;
        }
        if (item->logs.empty() || item->logs.size() > ItemLog::kMaxEntries)
            return state.SkipWithError("the log was not kept");
        if (alarm && !item->logs[item->logs.size() - 1].contains("value"))
            return state.SkipWithError("the panel's last entry has no sentence");
    }
    const auto us = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               double(state.iterations());
    };
    state.counters["firstUs"] = us(firstTime);
    state.counters["sixtiethUs"] = us(sixtiethTime);
    state.counters["ratio"] = us(sixtiethTime) / us(firstTime);
}
BENCHMARK(BM_LogMessageSixtiethOverFirst)
    ->ArgNames({"entries", "alarm"})
    ->ArgsProduct({{10, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// --- the chart

const QSize kChartSize(1000, 600);
constexpr qint64 kYearSeconds = 365LL * 24 * 3600;
constexpr qint64 kYearStart = 1'700'000'000;

// `count` readings spread evenly over a year: a temperature swinging through each day and the
// seasons, newest first as the viewer's filter hands them on.
std::vector<Json> yearOfReadings(int count) {
    std::vector<Json> entries;
    entries.reserve(std::size_t(count));
    for (int n = count - 1; n >= 0; --n) {
        const qint64 t = kYearStart + kYearSeconds * n / count;
        const double day = double(t % 86'400) / 86'400 * 2 * std::numbers::pi;
        const double season = double(t - kYearStart) / double(kYearSeconds) * 2 * std::numbers::pi;
        entries.push_back(Json{{"t", t}, {"temp", 20 + 4 * std::sin(day) - 8 * std::cos(season)}});
    }
    return entries;
}

// Notes the first paint of the chart view's viewport: the chart has been drawn.
class ChartPainted : public QObject {
public:
    explicit ChartPainted(QWidget* viewport) : viewport_(viewport) {
        viewport->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_ && event->type() == QEvent::Paint) painted = true;
        return false;
    }

private:
    QWidget* viewport_;
};

// Shows `view` in a window of the chart's size and runs the loop until the chart is painted.
bool shownAndPainted(QChartView* view) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view);
    ChartPainted seen(view->viewport());
    window.resize(kChartSize);
    window.show();
    return bench::runUntil([&] { return seen.painted; }, 20000);
}

void BM_ChartFirstPaintOverPlainSeries(benchmark::State& state) {
    const std::vector<Json> entries = yearOfReadings(int(state.range(0)));
    std::vector<const Json*> filtered;
    for (const Json& entry : entries)
        filtered.push_back(&entry);
    const LogTag tag = lineLogTag("دما", "temp", colors::red, 200);
    // The plain side gets the points ready made.
    QList<QPointF> points;
    for (const LogPoint& point : logChartPoints(filtered, tag))
        points.append(QPointF(double(point.ms), point.y));
    bench::sideBySide(state,
                      {"plainSeriesUs", "the plain chart was not painted",
                       [&] {
                           auto* chart = new QChart;
                           chart->legend()->hide();
                           auto* line = new QLineSeries;
                           line->replace(points);
                           line->setPen(QPen(Qt::red, 2));
                           chart->addSeries(line);
                           chart->createDefaultAxes();
                           auto* view = new QChartView(chart);
                           view->setRenderHint(QPainter::Antialiasing);
                           return shownAndPainted(view);
                       }},
                      {"viewerUs", "the viewer's chart was not painted", [&] {
                           return shownAndPainted(new LogChartView(logChartPoints(filtered, tag),
                                                                   tag, LogDialog::kChartColumns,
                                                                   Qt::white));
                       }});
    // The chart's goal is its own, apart from the log messages' ratio.
    state.counters["chart_ratio"] = state.counters["ratio"];
    state.counters["points"] = double(points.size());
}
BENCHMARK(BM_ChartFirstPaintOverPlainSeries)
    ->ArgName("points")
    ->Arg(2'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The periods the user moves through, each ending today: a week, a month, a quarter, a year.
constexpr int kPeriodDays[] = {7, 30, 91, 365};
constexpr int kFrameMs = 16;
constexpr int kPeriodChanges = 40;

void BM_PeriodChangeStall(benchmark::State& state) {
    test::ItemWorld world;
    const auto item = world.item<Item>(ItemTypes::thermostat);
    const ThemeColors colors = ThemeColors::forMode(true);
    // As many readings over the year before now as a log keeps.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int count = int(ItemLog::kMaxEntries);
    item->logs.clear();
    for (int n = 0; n < count; ++n)
        item->logs.add(Json{{"t", now - kYearSeconds + kYearSeconds * n / count},
                            {"temp", 20 + n % 17},
                            {"hum", 40 + n % 23}});
    for (auto _ : state) {
        LogDialog log(item, colors, Language::English);
        log.resize(kChartSize);
        log.show();
        bench::runUntil([&log] { return log.chart() != nullptr; });
        test::EventLoopLatencyProbe probe;
        QElapsedTimer frame;
        for (int change = 0; change < kPeriodChanges; ++change) {
            frame.start();
            const QDate today = QDate::currentDate();
            const int days = kPeriodDays[change % std::size(kPeriodDays)];
            // From the loop, as a pick in the date picker arrives: what the redraw leaves to
            // be deleted later is deleted then, within the measured frames.
            QMetaObject::invokeMethod(
                &log,
                [&log, today, days] {
                    log.setWindow({.start = QDateTime(today.addDays(-days), QTime(0, 0)),
                                   .end = QDateTime(today, QTime(23, 59, 59))});
                },
                Qt::QueuedConnection);
            // Asleep until the frame's end, as the application is between a hand's picks.
            bench::runAsTheApplication([&frame] { return frame.elapsed() >= kFrameMs; },
                                       std::max(0, kFrameMs - int(frame.elapsed())));
        }
        if (!log.chart()) return state.SkipWithError("the chart did not show");
        // The last redraw's leftovers may still wait for the loop; older ones must be gone.
        if (log.findChildren<QChartView*>().size() > 2)
            return state.SkipWithError("replaced charts were kept");
        state.counters["entries"] = double(item->logs.size());
        bench::reportStalls(state, probe);
    }
}
BENCHMARK(BM_PeriodChangeStall)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runWithWidgets(argc, argv);
}
