#include "core/support/AppLogger.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// One Qt application object for every test: sockets, timers and event loops need it. Widget
// tests run headless unless the caller chose a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    halvoro::AppLogger::setLevel(halvoro::AppLogger::Level::Fatal);
    return RUN_ALL_TESTS();
}
