#pragma once

#include "core/support/AppLogger.h"
#include "testkit/EventLoopLatencyProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace halvoro::bench {

// Runs the event loop until `done` holds; false when it did not within `waitMs`. It spins rather
// than sleeps between events: waking a sleeping thread adds the same constant to both sides of a
// ratio and so hides the client's own cost.
inline bool runUntil(const std::function<bool()>& done, int waitMs = 2000) {
    const QDeadlineTimer deadline(waitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Runs the event loop as the application's own runs, asleep while nothing is due, until `done`
// holds; false when it did not within `waitMs`. The window's stalls are measured on it: a loop
// that spins is a busy process to the scheduler, which on a loaded machine takes the CPU from it
// for whole time slices, while a loop that sleeps is woken when its next event is due.
inline bool runAsTheApplication(const std::function<bool()>& done, int waitMs) {
    const QDeadlineTimer deadline(waitMs, Qt::PreciseTimer);
    // Wakes the sleeping loop at the deadline, when nothing else would.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(waitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One measured side: its counter's name, the error that ends the run when it fails, and one run
// of it (false when its answer did not come).
struct Side {
    const char* counter;
    const char* failure;
    std::function<bool()> run;
};

// Times `base` and `measured` in turn in every iteration, so that both meet the same machine
// state, and reports each one's mean in microseconds under its counter's name and the ratio of
// `measured` over `base`.
inline void sideBySide(benchmark::State& state, const Side& base, const Side& measured) {
    using Clock = std::chrono::steady_clock;
    Clock::duration baseTime{};
    Clock::duration measuredTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!base.run()) return state.SkipWithError(base.failure);
        const auto between = Clock::now();
        if (!measured.run()) return state.SkipWithError(measured.failure);
        baseTime += between - start;
        measuredTime += Clock::now() - between;
    }
    const auto us = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               double(state.iterations());
    };
    state.counters[base.counter] = us(baseTime);
    state.counters[measured.counter] = us(measuredTime);
    state.counters["ratio"] = us(measuredTime) / us(baseTime);
}

// The event loop's lateness while `probe` watched it, as counters: the percentiles and the
// longest stall, in milliseconds.
inline void reportStalls(benchmark::State& state, const test::EventLoopLatencyProbe& probe) {
    state.counters["stall_p50_ms"] = double(probe.percentileMs(0.5));
    state.counters["stall_p90_ms"] = double(probe.percentileMs(0.9));
    state.counters["stall_p99_ms"] = double(probe.percentileMs(0.99));
    state.counters["stall_p99.9_ms"] = double(probe.percentileMs(0.999));
    state.counters["stall_max_ms"] = double(probe.longestStallMs());
}

// The main of a benchmark that runs on the Qt event loop of an `App`, with the log quiet.
template <typename App = QCoreApplication> int runOnEventLoop(int argc, char** argv) {
    App app(argc, argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The resident memory of this process, in MiB.
inline double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.simplified().split(' ').value(1).toDouble() / 1024;
    return 0;
}

} // namespace halvoro::bench
