// Dragging an RGB light's colour ring: 1,000 colour changes in one second, from the dialog's
// ring to the simulated board on loopback UDP (an encrypted session, as a board with keys).
// The ring sends only a colour that stays for its quiet time (250 ms): while the drag runs no
// telegram may leave, so the board sees at most one telegram per quiet window of the drag's
// pauses, plus the last colour once the drag stops. The event loop must never stall longer than
// a frame (16 ms) meanwhile.
//
// Counters: changes (colour changes made), telegrams (RGB outputs that reached the board),
// allowed (the most the rule allows: one per 250 ms window of the run, plus the last colour),
// telegrams_per_allowed (at most 1), last_colour_kept (1 when the board ended at the drag's last
// colour), and the lateness of a 5 ms timer during the drag and the quiet time after it:
// stall_p50_ms, stall_p90_ms, stall_p99_ms, stall_p99.9_ms, stall_max_ms. Read the medians of
// three repetitions.

#include "BenchLoop.h"
#include "SimulatedBoardClient.h"
#include "WidgetBench.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "ui/items/rgb/RgbDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

constexpr int kChanges = 1000;
constexpr int kDragMs = 1000;

void BM_RgbWheelDrag(benchmark::State& state) {
    const std::int64_t lightId = test::itemIdOf(ItemTypes::rgbLight);
    bench::SimulatedBoardClient board(Json::array({Json{{"id", lightId}, {"kind", "rgbLight"}}}));
    if (const char* failure = board.connect()) return state.SkipWithError(failure);
    boardsim::BoardSimulator& simulator = board.simulator();
    test::TestApp& client = board.client();
    const auto light = std::dynamic_pointer_cast<Rgb>(board.building().findItem(lightId));
    if (!light) return state.SkipWithError("no RGB light");

    Language language = Language::English;
    const ThemeColors theme = ThemeColors::forMode(true);
    const ItemDialogContext context{theme, language, client.app.snackbar(),
                                    client.app.itemRenames()};
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto* dialog = new RgbDialog(RgbDialog::Lights::ofLight(light), context);
    DialogRoute::open(&window, dialog);
    bench::runUntil([] { return false; }, 300); // the opening's state request answered

    int telegrams = 0;
    QObject::connect(&simulator, &boardsim::BoardSimulator::handled,
                     [&telegrams](CommandTypes type) {
                         if (type == CommandTypes::COMM_BR_SEND_TELEGRAM) ++telegrams;
                     });
    for (auto _ : state) {
        telegrams = 0;
        int changes = 0;
        QColor last;
        test::EventLoopLatencyProbe probe;
        QTimer drag;
        drag.setTimerType(Qt::PreciseTimer);
        QElapsedTimer run;
        QObject::connect(&drag, &QTimer::timeout, [&] {
            // As many changes as are due by now: the timer's ticks may come late.
            const qint64 due = std::min<qint64>(kChanges, run.elapsed() * kChanges / kDragMs + 1);
            while (changes < due) {
                dialog->ring()->setHue(double((changes * 7) % 360));
                last = dialog->ring()->color();
                ++changes;
            }
            if (changes >= kChanges) drag.stop();
        });
        run.start();
        drag.start(1);
        bench::runAsTheApplication([&] { return changes >= kChanges; }, kDragMs + 2000);
        const qint64 dragMs = run.elapsed();
        bench::runAsTheApplication([&] { return telegrams >= 1 && light->st == 1; },
                                   RgbDialog::kRingQuietMs + 2000);
        bench::runAsTheApplication([] { return false; }, 2 * RgbDialog::kRingQuietMs);
        const Json* kept = simulator.items().state(lightId);
        const bool lastKept = kept && kept->value("r", -1) == last.red() &&
                              kept->value("g", -1) == last.green() &&
                              kept->value("b", -1) == last.blue();
        state.counters["changes"] = changes;
        state.counters["drag_ms"] = double(dragMs);
        state.counters["telegrams"] = telegrams;
        const double allowed = double(dragMs / RgbDialog::kRingQuietMs + 1);
        state.counters["allowed"] = allowed;
        state.counters["telegrams_per_allowed"] = telegrams / allowed;
        state.counters["last_colour_kept"] = lastKept ? 1 : 0;
        bench::reportStalls(state, probe);
    }
}

BENCHMARK(BM_RgbWheelDrag)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
