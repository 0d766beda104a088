#pragma once

#include "core/support/AppLogger.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace halvoro::bench {

// The main of a benchmark that shows widgets: offscreen unless a platform is named, the log
// quiet.
inline int runWithWidgets(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace halvoro::bench
