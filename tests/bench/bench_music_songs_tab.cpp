// The online library's Songs tab scrolled from its top to its end through 1,000 and 10,000 songs
// that the local API server sends over TLS, a page of 24 at a time as the tab asks: the event
// loop's longest stall (a frame is 16 ms) and the process's resident memory, which must not grow
// with the songs, only the cards near sight being widgets. The hand flings one row a frame.
#include "BenchLoop.h"
#include "WidgetBench.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "ui/music/library/LibraryOverFakeApi.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace halvoro;

namespace {

constexpr int kSongsTabFrameMs = 16;
constexpr int kSongsTabStepPx = 240;

void BM_MusicSongsTabScroll(benchmark::State& state) {
    test::FakeApi::Options options;
    options.musicSongs = int(state.range(0));
    // The tab lists only the new songs: all of them are, so that it scrolls through every one.
    options.musicNewSongs = options.musicSongs;
    test::LibraryOverFakeApi library(options);
    if (!library.signedIn) return state.SkipWithError("sign-in failed");
    for (auto _ : state) {
        const double before = bench::residentMiB();
        ServerMusicsTab tab(nullptr, library.building, library.parts());
        tab.resize(1000, 800);
        tab.show();
        PagedListView* view = tab.view();
        if (!bench::runUntil([view] { return view->count() > 0; }, 30000))
            return state.SkipWithError("the first page did not come");
        test::EventLoopLatencyProbe probe;
        QElapsedTimer frame;
        QElapsedTimer whole;
        whole.start();
        QScrollBar* bar = view->verticalScrollBar();
        while (!view->ended() || bar->value() < bar->maximum()) {
            frame.start();
            bar->setValue(bar->value() + kSongsTabStepPx);
            bench::runAsTheApplication([&frame] { return frame.elapsed() >= kSongsTabFrameMs; },
                                       std::max(0, kSongsTabFrameMs - int(frame.elapsed())));
            if (whole.elapsed() > 30 * 60 * 1000) return state.SkipWithError("the end never came");
        }
        bench::reportStalls(state, probe);
        state.counters["songs"] = view->count();
        state.counters["pages"] = view->page() - 1;
        state.counters["card_widgets"] = view->cellWidgetCount();
        state.counters["rss_mib"] = bench::residentMiB();
        state.counters["rss_growth_mib"] = bench::residentMiB() - before;
        state.counters["scroll_s"] = double(whole.elapsed()) / 1000;
    }
}

// Three whole scrolls each: read the medians, as one scroll's longest stall may be the
// machine's own.
BENCHMARK(BM_MusicSongsTabScroll)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
