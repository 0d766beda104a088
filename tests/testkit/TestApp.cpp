/*
 * Builds the application of one test by handing it the test's own clock, router and server, or
 * null in their place when the options ask for the real ones. Sign-ins go through
 * `replaceAccount`, whether the account was read from JSON, given ready-made or made from a bare
 * id.
 */
#include "testkit/TestApp.h"

#include "core/model/User.h"

namespace halvoro::test {
namespace {

LocalUdpConfig loopbackTo(quint16 boardPort, std::vector<QHostAddress> discovery) {
    LocalUdpConfig config;
    config.bindAddress = QHostAddress(QHostAddress::LocalHost);
    config.destinationPort = boardPort;
    config.fallbackDestinations = std::move(discovery);
    return config;
}

} // namespace

AppSettings testSettings(std::string infoLabel, std::string keySuffix) {
    AppSettings settings = AppSettings::defaults();
    settings.infoLabel = std::move(infoLabel);
    settings.boardKeySuffix = std::move(keySuffix);
    // What goes to every device on the LAN stays on this machine.
    settings.broadcastAddress = QStringLiteral("127.0.0.1");
    return settings;
}

// `app` is the last member, so the folders and doubles it points to exist before it and outlive
// it. `boardPort` and `discovery` are read only when `localUdp` is empty. The serial is copied
// into the lambda because `options` ends with the constructor.
TestApp::TestApp(Options options)
    : app({.settings = std::move(options.settings),
           .clock = options.wallClock ? nullptr : &clock,
           .router = options.sendForReal ? nullptr : &sent,
           .localUdp = options.localUdp
                           ? *options.localUdp
                           : loopbackTo(options.boardPort, std::move(options.discovery)),
           .server = options.realServer ? nullptr : &server,
           .installKeyFolder =
               options.installKeyFolder.isEmpty() ? keyFolder_.path() : options.installKeyFolder,
           .deviceSerial = [serial = options.deviceSerial] { return serial; },
           .panelDatabaseFolder = panelFolder_.path(),
           .displayAwake = &display}) {}

TestApp::~TestApp() = default;

std::shared_ptr<User> TestApp::signIn(const Json& account, bool touchPanelMode) {
    // Set before the account is replaced, so the mode already holds while that runs.
    app.auth().touchPanelMode = touchPanelMode;
    auto user = User::fromJson(account, &app.sessionContext());
    app.auth().replaceAccount(user);
    return user;
}

void TestApp::signIn(std::shared_ptr<User> user, bool touchPanelMode) {
    app.auth().touchPanelMode = touchPanelMode;
    app.auth().replaceAccount(std::move(user));
}

void TestApp::signInAs(std::int64_t deviceUserId) {
    auto user = std::make_shared<User>();
    user->id = deviceUserId;
    signIn(user);
}

} // namespace halvoro::test
