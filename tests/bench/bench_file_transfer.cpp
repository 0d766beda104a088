// File transfer throughput: the whole client (FTP, the transfer list, the UDP transport, the
// simulated board's file store) writing and reading a file, against a raw UDP peer that speaks
// the same protocol to a second simulated board with nothing else around it: the same chunk
// frames, the same window, one frame per millisecond as the protocol asks of a sender, and the
// same acknowledgements. That raw peer is the protocol's own ceiling; the goal is at least 0.7 of
// it. Both run on loopback on one event loop, in turn in every iteration, at 64 KiB and 4 MiB;
// read the medians of three repetitions.

#include "BenchLoop.h"
#include "RawFilePeer.h"
#include "core/link/FTP.h"
#include "testkit/RandomBytes.h"
#include "testkit/SimulatedBoardWorld.h"

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

// The client against one simulated board, the raw peer against another.
struct Setup {
    test::SimulatedBoardWorld client;
    bench::RawCeiling ceiling;

    bool start() {
        client.start(test::BoardRoute::UdpWithoutKeys);
        return client.world && client.session().localUp() && ceiling.start();
    }
    bool clientWrite(const QByteArray& data) {
        std::optional<std::int64_t> result;
        FTP(client.app().fileTransfers(), client.board())
            .send(true, "/0:/client.bin", data, [&result](std::int64_t r) { result = r; });
        return bench::runUntil([&] { return result.has_value(); }, bench::kWaitMs) && result == 0;
    }
    bool clientRead(qsizetype expectedSize) {
        std::optional<QByteArray> data;
        bool failed = false;
        FTP(client.app().fileTransfers(), client.board())
            .receive(
                "/0:/client.bin", [&data](const QByteArray& bytes) { data = bytes; },
                [&failed](std::int64_t) { failed = true; }, true);
        return bench::runUntil([&] { return data.has_value() || failed; }, bench::kWaitMs) &&
               data && data->size() == expectedSize;
    }
};

// Null when the boards did not start.
Setup* setup() {
    static Setup* made = [] {
        auto* s = new Setup();
        if (!s->start()) {
            delete s;
            return static_cast<Setup*>(nullptr);
        }
        return s;
    }();
    return made;
}

void BM_WriteAgainstRawPeer(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("the boards did not start");
    const QByteArray file = test::randomBytes(state.range(0));
    bench::sideBySide(state,
                      {"raw_us", "the raw write did not complete",
                       [&] { return setup()->ceiling.peer->write(file); }},
                      {"client_us", "the client's write did not complete",
                       [&] { return setup()->clientWrite(file); }});
    bench::reportThroughput(state, double(file.size()));
}

void BM_ReadAgainstRawPeer(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("the boards did not start");
    const QByteArray file = test::randomBytes(state.range(0));
    const QByteArray stored = file + QByteArray(1, '\0');
    setup()->client.simulator->fileStore().put(QStringLiteral("/0:/client.bin"), stored);
    setup()->ceiling.board->fileStore().put(QStringLiteral("/0:/raw.bin"), stored);
    bench::sideBySide(state,
                      {"raw_us", "the raw read did not complete",
                       [&] { return setup()->ceiling.peer->read(stored.size()); }},
                      {"client_us", "the client's read did not complete",
                       [&] { return setup()->clientRead(stored.size()); }});
    bench::reportThroughput(state, double(stored.size()));
}

} // namespace

BENCHMARK(BM_WriteAgainstRawPeer)
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAgainstRawPeer)
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return bench::runOnEventLoop(argc, argv);
}
