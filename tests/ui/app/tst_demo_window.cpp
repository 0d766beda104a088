// The application's window against the local demo, driven as a user drives it: the splash hands
// over to the phone sign-in, the demo's number and code are typed and sent with clicks, and the
// signed-in account's first page is chosen. The longest stall of the event loop on the way is
// recorded (a figure, not a verdict: a sanitised build on a busy machine stalls longer). The
// demo's device staff send a package's database to its main board from the package manager.
#include "app/AppWindow.h"
#include "core/link/LocalUdpConfig.h"
#include "core/model/User.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "testkit/DemoLauncher.h"
#include "testkit/EventLoopLatencyProbe.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/dashboard/DashboardParts.h"
#include "ui/entry/CheckPhonePage.h"
#include "ui/maintenance/packages/PackageDatabaseUploaderDialog.h"
#include "ui/maintenance/packages/PackageManagerDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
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
    // `onTheLan`: the boards are reached on UDP as well, as the application started by the demo
    // reaches them (its settings' port, and the addresses where boards are sought).
    explicit DemoWindowWorld(const QString& settingsPath, bool onTheLan = false)
        : world(optionsFor(settingsPath, folder, onTheLan)) {}
    static test::TestApp::Options optionsFor(const QString& settingsPath,
                                             const test::StoreTestFolder& folder, bool onTheLan) {
        test::TestApp::Options options = test::DemoLauncher::appOptions(settingsPath, folder);
        options.wallClock = true;
        if (onTheLan) options.localUdp = LocalUdpConfig::fromSettings(options.settings);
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

// The README's package walk: the demo's device staff look the main board up, add a sub-board,
// save and send; the board is sought at the addresses the demo's settings name, logs in, and
// takes the database as "/0:/default_db.json", and all three stages end ticked.
TEST(DemoWindow, DeviceStaffSendAPackagesDatabaseToItsMainBoard) {
    test::DemoLauncher launcher({QStringLiteral("--no-app")});
    const QString settingsPath = launcher.waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();

    DemoWindowWorld demo(settingsPath, true);
    Application& app = demo.app;
    ASSERT_FALSE(app.settings().boardSearchAddresses.isEmpty()) << "the demo names its boards";
    demo.window.show();
    app.communicationManager().initReceiver();
    // The staff account the README names.
    bool codeSent = false;
    app.authFlows().checkPhone("09123456780",
                               [&](std::optional<Json> reply) { codeSent = bool(reply); });
    ASSERT_TRUE(test::waitUntil([&] { return codeSent; }));
    std::optional<bool> signedIn;
    app.authFlows().login("13579", "", [&](AuthFlows::SignIn outcome) {
        signedIn = outcome == AuthFlows::SignIn::signedIn;
    });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
    // The first page closes what stands over the window: the menu is used from there.
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.window.navigator().currentRoute() == QStringLiteral("/dashboard"); }));

    // As the side menu's entry opens it.
    demo.window.dashboardParts().openPackageManager(&demo.window);
    QPointer<PackageManagerDialog> manager = demo.window.findChild<PackageManagerDialog*>();
    ASSERT_NE(manager, nullptr);
    manager->uidField()->setText(QStringLiteral("HV-DEMO-0200"));
    manager->checkMainDevice();
    ASSERT_TRUE(test::waitUntil([&] { return !manager || manager->draft().mainBoardFound(); }));
    ASSERT_TRUE(manager);
    manager->addSubDevice(QStringLiteral("HV-SUB-0502"));
    manager->saveChanges();
    ASSERT_TRUE(test::waitUntil([&] { return !manager || !manager->loading(); }));
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->sendButton()->isEnabled());
    QTest::mouseClick(manager->sendButton(), Qt::LeftButton);

    QPointer<PackageDatabaseUploaderDialog> uploader =
        demo.window.findChild<PackageDatabaseUploaderDialog*>();
    ASSERT_NE(uploader, nullptr);
    test::waitUntil(
        [&] { return !uploader || uploader->upload().sent() == PackageUpload::Stage::done; });
    ASSERT_TRUE(uploader);
    ASSERT_EQ(uploader->upload().sent(), PackageUpload::Stage::done)
        << "prepared " << int(uploader->upload().prepared()) << ", connected "
        << int(uploader->upload().connected());
    EXPECT_EQ(uploader->upload().connected(), PackageUpload::Stage::done);
    const auto stageOf = [&](const char* name) {
        QWidget* card = uploader->findChild<QWidget*>(QString::fromLatin1(name));
        return card ? PackageUpload::Stage(card->property("stage").toInt())
                    : PackageUpload::Stage::failed;
    };
    for (const char* stage : {"prepareStage", "connectStage", "sendStage"})
        EXPECT_EQ(stageOf(stage), PackageUpload::Stage::done) << stage;

    // The board keeps it in the demo's home, as real boards keep their files.
    QByteArray written;
    for (QDirIterator files(launcher.home.path(), {QStringLiteral("default_db.json")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) written = file.readAll();
    }
    if (written.endsWith('\0')) written.chop(1);
    EXPECT_EQ(written, uploader->upload().database());
    EXPECT_TRUE(app.auth().user->extraDevices.empty()) << "the temporary board is gone";
}
