// A paged list scrolled from its top to its end through 1,000 and 10,000 rows, pages of 50
// answered on the next turn of the loop as a quick server would, each row two labels: the
// event loop's longest stall (a frame is 16 ms) and the process's resident memory, which must
// not grow with the rows, only the rows near sight being widgets. The hand flings 10 rows a frame.
#include "BenchLoop.h"
#include "WidgetBench.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "ui/toolkit/controls/PagedListView.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

constexpr int kFrameMs = 16;
constexpr int kPageRows = 50;
constexpr int kRowHeight = 72;
constexpr int kRowsPerFrame = 10;

QWidget* benchRow(int index) {
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Song %1").arg(index + 1)));
    layout->addWidget(new QLabel(QStringLiteral("Artist %1").arg(index % 97)));
    return row;
}

void BM_PagedListScroll(benchmark::State& state) {
    const int rows = int(state.range(0));
    const AppLocalizations texts(Language::English);
    for (auto _ : state) {
        const double before = bench::residentMiB();
        PagedListView* view = nullptr;
        PagedListView list(texts, QSize(0, kRowHeight), benchRow, [&view, rows](int page) {
            const int count = page * kPageRows <= rows ? kPageRows : 0;
            QTimer::singleShot(0, view, [view, page, count] { view->pageArrived(page, count); });
        });
        view = &list;
        list.resize(400, 700);
        list.show();
        list.reload();
        test::EventLoopLatencyProbe probe;
        QElapsedTimer frame;
        QScrollBar* bar = list.verticalScrollBar();
        while (!list.ended() || bar->value() < bar->maximum()) {
            frame.start();
            bar->setValue(bar->value() + kRowsPerFrame * kRowHeight);
            bench::runAsTheApplication([&frame] { return frame.elapsed() >= kFrameMs; },
                                       std::max(0, kFrameMs - int(frame.elapsed())));
        }
        bench::reportStalls(state, probe);
        state.counters["rows"] = list.count();
        state.counters["row_widgets"] = list.cellWidgetCount();
        state.counters["rss_mib"] = bench::residentMiB();
        state.counters["rss_growth_mib"] = bench::residentMiB() - before;
    }
}

BENCHMARK(BM_PagedListScroll)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
