// The application's window against the local demo, driven as a user drives it: the splash hands
// over to the phone sign-in, the demo's number and code are typed and sent with clicks, and the
// signed-in account's first page is chosen. The longest stall of the event loop on the way is
// recorded (a figure, not a verdict: a sanitised build on a busy machine stalls longer).
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AppRoutes.h"
#include "testkit/DemoLauncher.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/entry/CheckPhonePage.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

using namespace halvoro;

namespace {

template <typename T> T* shown(QWidget& window, const std::function<bool(T*)>& which) {
    for (T* each : window.findChildren<T*>())
        if (each->isVisible() && which(each)) return each;
    return nullptr;
}

// The application against the running demo of `settingsPath`, with its window.
struct DemoWindowWorld {
    explicit DemoWindowWorld(const QString& settingsPath)
        : world(optionsFor(settingsPath, folder)) {}
    static test::TestApp::Options optionsFor(const QString& settingsPath,
                                             const test::StoreTestFolder& folder) {
        test::TestApp::Options options = test::DemoLauncher::appOptions(settingsPath, folder);
        options.wallClock = true;
        return options;
    }

    test::StoreTestFolder folder;
    test::TestApp world;
    Application& app = world.app;
    // Opened before the theme and the language read it.
    bool storeOpened = app.store().init(folder.storeFolder());
    ThemeManager theme{app.store()};
    LocaleController locale{app.store(), app.language()};
    AppWindow window{app, theme, locale};
};

} // namespace

TEST(DemoWindow, TheDemoAccountSignsInByTypingItsNumberAndCode) {
    test::DemoLauncher launcher({QStringLiteral("--no-app")});
    const QString settingsPath = launcher.waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();
    const auto [mobile, code] = launcher.waitForSignIn();
    ASSERT_FALSE(mobile.isEmpty());

    DemoWindowWorld demo(settingsPath);
    Application& app = demo.app;
    AppWindow& window = demo.window;
    window.resize(420, 720);
    window.show();
    window.activateWindow();
    test::EventLoopLatencyProbe probe;
    window.navigator().replaceAll(QStringLiteral("/"));

    QLineEdit* number = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        number = shown<QLineEdit>(window, [](QLineEdit* field) {
            return field->placeholderText() == QStringLiteral("09xxxxxxxxx");
        });
        return number != nullptr;
    })) << "the splash hands over to the phone sign-in";
    // Typed where the keyboard already is, as a user types without clicking first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), number);
    QTest::keyClicks(QApplication::focusWidget(), mobile);
    QPushButton* next = shown<QPushButton>(
        window, [](QPushButton* button) { return button->text() == QStringLiteral("ادامه"); });
    ASSERT_TRUE(next);
    QTest::mouseClick(next, Qt::LeftButton);

    QLineEdit* codeField = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        codeField = shown<QLineEdit>(window, [](QLineEdit* field) {
            return field->objectName() == QStringLiteral("codeBox") && field->isEnabled();
        });
        return codeField != nullptr;
    })) << "the code step opens once the server sent the code";
    // The first box found is the first of the row, where the keyboard waits.
    ASSERT_EQ(QApplication::focusWidget(), codeField);
    QTest::keyClicks(QApplication::focusWidget(), code);

    ASSERT_TRUE(test::waitUntil([&] { return app.routes().current() == "/dashboard"; }))
        << "two buildings: the dashboard";
    ASSERT_TRUE(app.auth().user);
    EXPECT_EQ(app.auth().user->buildings.size(), 2u);
    ::testing::Test::RecordProperty("longestEventLoopStallMs", int(probe.longestStallMs()));
    std::printf("longest event-loop stall during the sign-in: %lld ms\n",
                static_cast<long long>(probe.longestStallMs()));
}

TEST(DemoWindow, AGuestsLinkStartsTheGuestsSessionFromTheSplash) {
    test::DemoLauncher launcher({QStringLiteral("--no-app")});
    const QString settingsPath = launcher.waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();

    DemoWindowWorld demo(settingsPath);
    Application& app = demo.app;
    demo.window.show();
    app.routes().replaceAll("/", {{"guest", "DEMO-GUEST"}});

    ASSERT_TRUE(test::waitUntil([&] { return app.routes().current() == "/building"; }))
        << "the guest of one building opens it, not " << app.routes().current();
    ASSERT_TRUE(app.auth().user);
    EXPECT_TRUE(app.auth().user->guest);
    EXPECT_EQ(app.store().readString(storeKeys::uuid), "DEMO-GUEST");
}
