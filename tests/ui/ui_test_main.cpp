#include "core/support/AppLogger.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// One widget application for every screen test, headless unless the caller chose a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    halvoro::AppLogger::setLevel(halvoro::AppLogger::Level::Fatal);
    return RUN_ALL_TESTS();
}
