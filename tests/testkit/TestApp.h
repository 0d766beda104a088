#pragma once

#include "app/Application.h"
#include "testkit/DisplayHolders.h"
#include "testkit/FakeServerGateway.h"
#include "testkit/ManualClock.h"
#include "testkit/SentCommands.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class User;

namespace test {

// The firmware label and key suffix of the tests, apart from the bundled ones.
inline constexpr char kInfoLabel[] = "TESTLABEL";
inline constexpr char kKeySuffix[] = "5A3C9E17";

// The bundled settings with the tests' label and key suffix, broadcasting on loopback.
AppSettings testSettings(std::string infoLabel = kInfoLabel, std::string keySuffix = kKeySuffix);

// A small application object of one test: the real wiring, on a manual clock, with every command
// kept in `sent` instead of leaving (unless `sendForReal`), and UDP on loopback (not listening
// until the test starts it).
class TestApp {
public:
    struct Options {
        AppSettings settings = testSettings();
        bool sendForReal = false;
        // Where the UDP transport sends on 127.0.0.1.
        quint16 boardPort = 0;
        // Where a board without a known address is sought (on that port).
        std::vector<QHostAddress> discovery = {};
        // The UDP transport as given instead of on loopback (the two above then do nothing).
        std::optional<LocalUdpConfig> localUdp = {};
        // The application's timers on the wall clock instead of `clock` (for work paced in
        // milliseconds against a real peer).
        bool wallClock = false;
        // The maker's servers over HTTPS as the settings name them, instead of `server`.
        bool realServer = false;
        // Where the store's key lives; empty: a folder of this application object's own. A
        // test that starts a second application on the same store gives both the same.
        QString installKeyFolder = {};
        // This device's serial number, the root of its wall-panel identity.
        std::string deviceSerial = "SN00000000000042";
    };

    explicit TestApp(Options options);
    TestApp() : TestApp(Options()) {}
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Reads `account` for this session and signs it in (in touch-panel mode or not).
    std::shared_ptr<User> signIn(const Json& account, bool touchPanelMode = false);
    // Signs `user` in as it is.
    void signIn(std::shared_ptr<User> user, bool touchPanelMode = false);
    // Signs in a bare account with this id: commands then carry it as their sender.
    void signInAs(std::int64_t deviceUserId);

    Auth& auth() { return app.auth(); }
    const SessionContext& context() const { return app.sessionContext(); }
    const std::string& keySuffix() const { return app.settings().boardKeySuffix; }

private:
    QTemporaryDir keyFolder_;
    QTemporaryDir panelFolder_;

public:
    test::ManualClock clock;
    SentCommands sent;
    DisplayHolders display;
    // The maker's servers: requests wait for the test to answer them.
    FakeServerGateway server;
    Application app;
};

} // namespace test
} // namespace halvoro
