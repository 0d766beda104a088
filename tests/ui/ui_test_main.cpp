#include "core/support/AppLogger.h"
#include "ui/uikit/AnimationClock.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Many tests run in one process: each starts from the application-wide state the process
// started with (reading direction, palette, font), whatever the test before it switched.
class ApplicationStateReset : public testing::EmptyTestEventListener {
public:
    ApplicationStateReset()
        : direction_(QGuiApplication::layoutDirection()), palette_(QGuiApplication::palette()),
          font_(QGuiApplication::font()) {}

    void OnTestStart(const testing::TestInfo&) override {
        QGuiApplication::setLayoutDirection(direction_);
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
    }

private:
    const Qt::LayoutDirection direction_;
    const QPalette palette_;
    const QFont font_;
};

} // namespace

// One widget application for every screen test, headless unless the caller chose a platform, its
// animations on a clock of frames rather than of wall time.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    halvoro::test::AnimationClock::installed();
    halvoro::AppLogger::setLevel(halvoro::AppLogger::Level::Fatal);
    testing::UnitTest::GetInstance()->listeners().Append(new ApplicationStateReset);
    return RUN_ALL_TESTS();
}
