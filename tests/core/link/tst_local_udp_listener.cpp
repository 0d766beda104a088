/*
 * Checks how LocalUDP gets and keeps its port: retries while another socket holds it, the pause on
 * restart, and cancelling by stopListening. Time is the application's test clock, moved by
 * advance(), so minutes of waiting pass at once, while the sockets are real. The transport reports
 * a failed start by a signal, and a separate test checks that the application turns it into a
 * message.
 */
#include "core/link/LocalUDP.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/TestApp.h"
#include "testkit/TransportFixtures.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace halvoro;
using namespace halvoro::test;

namespace {

// Title and text of the message: an error starting the network, and that another program may be
// using the port. They must match the application's wording exactly.
const std::pair<std::string, std::string> kPortTaken = {
    "خطا در راه اندازی شبکه", "ممکن است پورت نرم افزار، توسط نرم افزار دیگری اشغال شده باشد"};

// Holds a loopback port exclusively, as another program would.
struct PortHolder {
    // Port 0 lets the system pick a free one, and DontShareAddress makes a later bind to it fail.
    PortHolder() {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0, QUdpSocket::DontShareAddress);
    }
    quint16 port() const { return socket.localPort(); }
    QUdpSocket socket;
};

} // namespace

TEST(LocalUDP, ListenerKeepsRetryingUntilThePortIsFree) {
    BoardAccount account;
    TestApp& app = account.app;
    auto& clock = app.clock;
    // On the heap so that the port can be released in the middle of the test.
    auto holder = std::make_unique<PortHolder>();
    LocalUdpConfig config = loopbackConfig();
    config.localPort = holder->port();
    RecordingRouter rec(account);
    LocalUDP udp(config, app.app.linkContext(), rec.router());
    int told = 0;
    QObject::connect(&udp, &LocalUDP::listeningFailed, [&told] { ++told; });

    udp.startListening();
    EXPECT_FALSE(udp.isListening());
    EXPECT_EQ(told, 1);
    // Retries after 10 s, then 20 s, 40 s and every 60 s; the user is told only once.
    for (const std::int64_t waitMs : {10'000, 20'000, 40'000, 60'000, 60'000}) {
        // One millisecond early the retry must still be pending; the last millisecond fires it,
        // and it fails again. Doubling would give 80 s after 40 s, but the wait stops growing at
        // 60 s.
        clock.advance(waitMs - 1);
        EXPECT_EQ(clock.pendingTasks(), 1u);
        clock.advance(1);
        EXPECT_FALSE(udp.isListening());
    }
    EXPECT_EQ(told, 1);

    holder.reset();
    // Freeing the port triggers nothing by itself; the retry already scheduled picks it up.
    clock.advance(60'000);
    ASSERT_TRUE(udp.isListening());
    EXPECT_EQ(udp.localPort(), config.localPort);
    // A successful bind ends the retries.
    EXPECT_EQ(clock.pendingTasks(), 0u);
    LoopbackPeer peer;
    peer.sendTo(udp.localPort(), legacyFrame(CommandTypes::COMM_SYS_GET_INFO, "{}"));
    EXPECT_TRUE(rec.waitFor(1));
    EXPECT_EQ(told, 1);
}

TEST(LocalUDP, TheApplicationTellsTheUserThatThePortIsTaken) {
    TestApp app;
    CapturedSnackbars snackbars(app.app.snackbar());
    ASSERT_NE(app.app.communicationManager().localUDP(), nullptr);
    // Emitted by hand, so the test needs no occupied port and covers just the path from signal to
    // message.
    Q_EMIT app.app.communicationManager().localUDP()->listeningFailed();
    EXPECT_EQ(snackbars.shown, (std::vector{kPortTaken}));
}

TEST(LocalUDP, RestartPausesAndStopCancels) {
    BoardAccount account;
    TestApp& app = account.app;
    auto& clock = app.clock;
    RecordingRouter rec(account);
    LocalUDP udp(loopbackConfig(), app.app.linkContext(), rec.router());
    udp.startListening();
    ASSERT_TRUE(udp.isListening());

    // A restart closes the socket and binds again 3 s later.
    udp.startListening();
    EXPECT_FALSE(udp.isListening());
    // One millisecond short of the pause, so a bind that came early would show.
    clock.advance(2'999);
    EXPECT_FALSE(udp.isListening());
    clock.advance(1);
    EXPECT_TRUE(udp.isListening());

    // Stopping during the pause, or while a failed bind waits for its retry, keeps it down.
    udp.startListening();
    udp.stopListening();
    // Reaches the moment at which the cancelled bind would have happened.
    clock.advance(3'000);
    EXPECT_FALSE(udp.isListening());

    PortHolder holder;
    LocalUdpConfig config = loopbackConfig();
    config.localPort = holder.port();
    CapturedSnackbars snackbars(app.app.snackbar());
    LocalUDP blocked(config, app.app.linkContext(), rec.router());
    blocked.startListening();
    blocked.stopListening();
    // With the port free, a surviving retry would succeed, so staying down proves that it was
    // cancelled. The 60 s below go well past the first retry at 10 s.
    holder.socket.close();
    clock.advance(60'000);
    EXPECT_FALSE(blocked.isListening());
}
