#pragma once

#include "BenchLoop.h"

#include <QApplication>

namespace halvoro::bench {

// The main of a benchmark that shows widgets: offscreen unless a platform is named, the log
// quiet.
inline int runWithWidgets(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return runOnEventLoop<QApplication>(argc, argv);
}

} // namespace halvoro::bench
