/*
 * Runs LocalUDP over real loopback sockets and checks what it sends, where it goes and which board
 * an incoming datagram is credited to. A simulated board or recording peers stand at the far end,
 * while a recording router notes deliveries as command, board and auth flag. Boards and sessions
 * live in a BoardAccount shared with the transport: a test sets an address or keys there first and
 * later reads there what the transport learnt. The far end must be bound before the transport is
 * built, because its port goes into the configuration. A separate test checks the destinations
 * derived from the settings.
 */
#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/link/LocalUdpConfig.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/system/COMM_SYS_WIFI_CONNECT.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <QNetworkInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;
using namespace halvoro::test;

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

// Only the uid differs between logins built here; the other arguments are fixed, so two tests that
// log in to the same board send the same command.
COMM_SYS_LOGIN loginTo(const KnxDevice& board) {
    return COMM_SYS_LOGIN(0, board.uid, kClientId, true, "09120000000", 10);
}

// Labels datagrams in arrival order, which lets a test check the sending order too. Whatever is
// not classified as an encrypted packet becomes "legacy", so that label does not prove a
// well-formed legacy frame.
std::vector<std::string> formsOf(const std::vector<QByteArray>& datagrams) {
    std::vector<std::string> forms;
    for (const QByteArray& datagram : datagrams)
        forms.push_back(classifyDatagram(datagram) == DatagramForm::EncryptedPacket ? "packet"
                                                                                    : "legacy");
    return forms;
}

} // namespace

// Plays the same two-command exchange against a board without and with a common session. The
// simulator's counters show how many forms left: a login costs one received and one dropped
// datagram, the command after it costs no further drop.
TEST(LocalUDP, SpeaksEachBoardTheFormItUnderstands) {
    for (const bool boardHasKeys : {false, true}) {
        SCOPED_TRACE(boardHasKeys ? "board with a common session" : "legacy board");
        BoardAccount account;
        KnxDevice& board = account.board5();
        BoardSession& session = account.session5();
        // With an address known, the login goes straight to the simulator and the search for an
        // unaddressed board stays out of this test.
        session.setBoardAddress(kLoopback);
        boardsim::BoardSimConfig simConfig;
        simConfig.id = board.id;
        simConfig.uid = board.uid;
        // The key text comes from the same board model and suffix that the client side uses; with
        // a different key the simulator could not read what is sent to this board.
        simConfig.keyText = board.generateEncryptionKey(kKeySuffix);
        simConfig.infoLabel = kInfoLabel;
        // The one setting that differs between the two passes: without a common session the
        // simulator behaves as a legacy board.
        if (boardHasKeys) simConfig.commonSession = 0xC0FFEE;
        simConfig.itemsJson = R"([{"id": 12, "st": 1}])";
        boardsim::BoardSimulator sim(simConfig);
        ASSERT_TRUE(sim.start());
        RecordingRouter rec(account);
        // The simulator's port is known once it has started, so the transport is configured after
        // sim.start().
        LocalUDP udp(loopbackConfig(sim.port()), account.link(), rec.router());
        udp.startListening();
        ASSERT_TRUE(udp.isListening());

        // The login leaves in both forms; the board answers the one it understands.
        udp.send(loginTo(board), board);
        ASSERT_TRUE(rec.waitFor(1));
        const std::string auth = boardHasKeys ? "1" : "0";
        EXPECT_EQ(rec.calls[0].summary, "COMM_SYS_LOGIN board=5 auth=" + auth);
        EXPECT_EQ(parseJson(rec.calls[0].body)["r"], 0);
        // One login was understood and one datagram was dropped, which together account for the
        // two forms that left. Which of the two was dropped depends on the pass.
        EXPECT_EQ(sim.received(CommandTypes::COMM_SYS_LOGIN), 1);
        EXPECT_EQ(sim.dropped(), 1);
        // The reply settles the form for later sends. In the keyed pass it also leaves a session
        // key behind; in the legacy pass that key stays empty.
        EXPECT_EQ(session.speaksEncryptedPacket(), boardHasKeys);
        EXPECT_EQ(!session.keys().sessionKey.isEmpty(), boardHasKeys);

        // The next command goes in the board's form at once, under the new session key.
        udp.send(COMM_BR_GET_ALL_ITEM_STATES(), board);
        // The count is the total since the router was created, so 2 means the login reply plus
        // this answer.
        ASSERT_TRUE(rec.waitFor(2));
        EXPECT_EQ(rec.calls[1].summary, "COMM_BR_GET_ALL_ITEM_STATES board=5 auth=" + auth);
        // Both sides are compared as parsed JSON, so spacing and key order in the text do not
        // matter.
        EXPECT_EQ(parseJson(rec.calls[1].body)["packets"], parseJson(R"([{"id": 12, "st": 1}])"));
        // Still 1, the drop from the login: had this command left in both forms too, the count
        // would now be 2.
        EXPECT_EQ(sim.dropped(), 1);
    }
}

// Stand-ins, on loopback and one port, for where a board without address is sought: the
// multicast group, the access point (127.0.0.2) and the broadcast address (127.0.0.3); and for a
// board's own address (127.0.0.4). The transport under test sends to them.
class FallbackDestinations : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests may rely on
    // udp being set and listening.
    void SetUp() override {
        if (!lo.isValid())
            GTEST_SKIP() << "no interface named lo: multicast is tried on loopback only, by name";
        // The three later peers ask for a port chosen by the first, which another program may
        // already hold at their address, so the binds are checked before anything is sent.
        ASSERT_TRUE(accessPoint.bound() && broadcast.bound() && multicast.bound() &&
                    boardItself.bound());
        // Binding to the group address does not subscribe to it; without this join on lo the
        // group's datagrams would not reach the peer.
        ASSERT_TRUE(multicast.socket.joinMulticastGroup(group, lo));
        // One port serves all destinations, which is why the peers share the access point's port
        // and differ by address alone.
        LocalUdpConfig config = loopbackConfig(accessPoint.port());
        config.multicastInterface = lo;
        config.accessPoint = QHostAddress(QStringLiteral("127.0.0.2"));
        // The group is listed first and last, so it gets two copies of whatever goes to the whole
        // list, while the other two addresses get one.
        config.fallbackDestinations = {group, config.accessPoint,
                                       QHostAddress(QStringLiteral("127.0.0.3")), group};
        udp = std::make_unique<LocalUDP>(config, account.link(), rec.router());
        udp->startListening();
        ASSERT_TRUE(udp->isListening());
    }

    // Declaration order matters below. accessPoint comes before the peers that take over its port,
    // and account and rec come before udp, so that udp is destroyed while the router and link it
    // was given still exist.
    const QNetworkInterface lo = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    const QHostAddress group{QStringLiteral("239.255.42.99")};
    LoopbackPeer accessPoint{QHostAddress(QStringLiteral("127.0.0.2"))};
    LoopbackPeer broadcast{QHostAddress(QStringLiteral("127.0.0.3")), accessPoint.port()};
    LoopbackPeer multicast{group, accessPoint.port()};
    LoopbackPeer boardItself{QHostAddress(QStringLiteral("127.0.0.4")), accessPoint.port()};
    BoardAccount account;
    RecordingRouter rec{account};
    // Built in SetUp rather than here, because its configuration needs the peers' port and should
    // not be used when the interface is missing.
    std::unique_ptr<LocalUDP> udp;
};

// Four destinations times two forms make eight datagrams: four at the group, which is listed
// twice, and two each at the access point and the broadcast address.
TEST_F(FallbackDestinations, ALoginToAnUnaddressedKeylessBoardLeavesForEachInBothForms) {
    KnxDevice& board = account.board5();
    udp->send(loginTo(board), board);
    ASSERT_TRUE(multicast.waitFor(4));
    ASSERT_TRUE(accessPoint.waitFor(2));
    ASSERT_TRUE(broadcast.waitFor(2));
    const std::vector<std::string> once = {"packet", "legacy"};
    EXPECT_EQ(formsOf(accessPoint.received), once);
    EXPECT_EQ(formsOf(broadcast.received), once);
    // The order shows that the packet form goes to the whole list before the legacy form starts.
    // Sending both forms per destination would give packet, legacy, packet, legacy here.
    EXPECT_EQ(formsOf(multicast.received),
              (std::vector<std::string>{"packet", "packet", "legacy", "legacy"}));
    EXPECT_EQ(account.session5().keys().sessionCounter, 0)
        << "a login takes a user-key counter, not the board's";
}

// Follows one secret through three states of the board's address: none, merely claimed, and
// confirmed. It goes to the access point alone, then nowhere, then to the confirmed address.
TEST_F(FallbackDestinations, AWifiPassPhraseGoesOnlyWhereTheBoardItselfAnswered) {
    const COMM_SYS_WIFI_CONNECT connect("pass phrase", "home", "B5");
    std::vector<std::int64_t> withheld;
    // The lambda has no receiver object, so it runs directly when the signal is emitted. The check
    // after the second send does not wait, and so requires the signal to come from within send().
    QObject::connect(udp.get(), &LocalUDP::secretWithheld,
                     [&withheld](std::int64_t boardId) { withheld.push_back(boardId); });
    BoardSession& session = account.session5();
    udp->send(connect, account.board5()); // being set up: no address yet
    ASSERT_TRUE(accessPoint.waitFor(1));
    // A plain message from elsewhere claimed the board: nothing leaves, and the user is told.
    session.setBoardAddress(QHostAddress(QStringLiteral("127.0.0.3")));
    udp->send(connect, account.board5());
    // Exactly one entry also shows that the first send, to the access point, was not reported as
    // withheld.
    EXPECT_EQ(withheld, std::vector<std::int64_t>{account.board5().id});
    // The board answered from its own address; a later claim does not take the secret away.
    session.confirmBoardAddress(QHostAddress(QStringLiteral("127.0.0.4")));
    // The same claim that blocked the secret above has no such effect once an address is
    // confirmed, so the order of confirm and claim is the point of this step.
    session.setBoardAddress(QHostAddress(QStringLiteral("127.0.0.3")));
    udp->send(connect, account.board5());
    ASSERT_TRUE(boardItself.waitFor(1));
    // A plain message afterwards reaches every fallback: the pass phrase had its chance to.
    udp->send(COMM_BR_GET_ALL_ITEM_STATES(), account.board6());
    // Board 6 has no address, so its command goes to the whole list in a single form: two copies
    // at the group, one at the broadcast address, and one at the access point on top of the
    // earlier pass phrase.
    ASSERT_TRUE(multicast.waitFor(2) && broadcast.waitFor(1) && accessPoint.waitFor(2));
    EXPECT_EQ(accessPoint.received.size(), 2u);
    EXPECT_EQ(boardItself.received.size(), 1u);
    EXPECT_EQ(broadcast.received.size(), 1u);
    // Searching the raw bytes is meaningful because the frame at the access point, checked below,
    // carries the phrase in readable form; a leaked copy would be found the same way.
    for (const auto* peer : {&broadcast, &multicast})
        for (const QByteArray& datagram : peer->received)
            EXPECT_FALSE(datagram.contains("pass phrase"));
    EXPECT_TRUE(accessPoint.received[0].contains("pass phrase"));
    // Unchanged since the second send: the delivery to the confirmed address raised no signal.
    EXPECT_EQ(withheld.size(), 1u);
}

// A board not reached yet is sought first where the settings name boards (none by default),
// then at the group, the access point and the broadcast address; a name that is no address is
// left out.
TEST(LocalUdpConfig, TheSettingsBoardsAreSoughtBeforeTheGroupAndTheBroadcast) {
    AppSettings settings = AppSettings::defaults();
    const QHostAddress group(settings.multicastGroup);
    const QHostAddress accessPoint(settings.accessPointAddress);
    const QHostAddress broadcast(settings.broadcastAddress);
    // Without named boards the list has four entries, with the group at both ends.
    EXPECT_EQ(LocalUdpConfig::fromSettings(settings).fallbackDestinations,
              (std::vector<QHostAddress>{group, accessPoint, broadcast, group}));
    // The addresses are deliberately not in ascending order: .3 must stay ahead of .2, which shows
    // that the order of the settings is kept. Three names add two entries, making six in total.
    settings.boardSearchAddresses = {QStringLiteral("127.0.0.3"), QStringLiteral("no address"),
                                     QStringLiteral("127.0.0.2")};
    EXPECT_EQ(LocalUdpConfig::fromSettings(settings).fallbackDestinations,
              (std::vector<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.3")),
                                         QHostAddress(QStringLiteral("127.0.0.2")), group,
                                         accessPoint, broadcast, group}));
}

// Sends one datagram per row to a fresh transport and checks three things: which deliveries reach
// the router, in what order, and which address board 5 has afterwards.
TEST(LocalUDP, ClassifiesAttributesAndDispatches) {
    using Setup = std::function<void(BoardAccount&)>;
    using Make = std::function<QByteArray(BoardAccount&)>;
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // return a copy of the device.
    const auto b5 = [](BoardAccount& a) -> KnxDevice& { return a.board5(); };
    const Setup atLoopback = [](BoardAccount& a) { a.session5().setBoardAddress(kLoopback); };
    const Setup nowhere = [](BoardAccount&) {};
    // Gives board 5 its keys but no address, so a row can tell whether a datagram is accepted for
    // its keys and whether the sender's address is then learnt.
    const Setup keyedNowhere = [](BoardAccount& a) {
        establishSession(a.session5(), 0xC0FFEE, 42);
    };
    const Setup keyedAtLoopback = [](BoardAccount& a) {
        establishSession(a.session5(), 0xC0FFEE, 42);
        a.session5().setBoardAddress(kLoopback);
    };
    // Type and body are captured by value, since the returned function runs in the loop, long
    // after the call that made it has ended.
    const auto plain = [](CommandTypes type, std::string body) {
        return [type, body](BoardAccount&) { return legacyFrame(type, body); };
    };
    // Encrypted under board 6's key and sent from an address no board has, so the receiver has to
    // find the board by what can read the frame. The rows expect board 6 even though board 5 comes
    // from the same account.
    const auto underKeyOf6 = [](CommandTypes type, std::string body) {
        return [type, body](BoardAccount& a) {
            return legacyFrame(type, body, a.board6().generateEncryptionKey(kKeySuffix));
        };
    };
    const auto underKeyOf5 = [](CommandTypes type, std::string body) {
        return [type, body](BoardAccount& a) {
            return legacyFrame(type, body, a.board5().generateEncryptionKey(kKeySuffix));
        };
    };
    // The key is computed from the board and the session id instead of being read from the
    // session, because the row using it starts without keys. The receiver has to reach the same
    // key by itself to deliver the packet with auth=1.
    const Make commonPacket = [b5](BoardAccount& a) {
        return sealFromBoard(b5(a), {.sessionId = 0xC0FFEE}, commonKeyOf(b5(a), 0xC0FFEE));
    };
    const Make plainPacket = [b5](BoardAccount& a) {
        return sealFromBoard(b5(a), {.encrypted = false}, {});
    };
    using T = CommandTypes;
    // An empty expected list means the datagram must be dropped. The marker's own summary is not
    // listed in the rows; the loop appends it.
    const struct {
        const char* what;
        Setup setup;
        // Takes the account so that a datagram can be sealed with keys that the row's setup has
        // just put there.
        Make datagram;
        std::vector<std::string> expected;
        const char* ipAfter; // null: none
    } cases[] = {
        {"ping from a board's address",
         atLoopback,
         plain(T::COMM_SYS_PING, R"({"r":0})"),
         {"COMM_SYS_PING board=5 auth=0"},
         "127.0.0.1"},
        {"ping from elsewhere, found by its key and boardId",
         nowhere,
         underKeyOf6(T::COMM_SYS_PING, R"({"r":0,"boardId":"B6"})"),
         {"COMM_SYS_PING board=6 auth=0"},
         nullptr},
        {"ping from elsewhere without boardId",
         nowhere,
         plain(T::COMM_SYS_PING, R"({"r":0})"),
         {},
         nullptr},
        {"item update from elsewhere naming a board",
         nowhere,
         plain(T::COMM_BR_UPDATE_ITEM, R"({"boardId":"B5","packets":[]})"),
         {},
         nullptr},
        {"local update ping",
         atLoopback,
         plain(T::COMM_DEVICE_LOCAL_UPDATE_PING, R"({"r":0})"),
         {"COMM_DEVICE_LOCAL_UPDATE_PING board=5 auth=0"},
         "127.0.0.1"},
        {"firmware check from elsewhere, matched by uid",
         nowhere,
         underKeyOf6(T::COMM_DEVICE_CHECK_FIRMWARE, R"({"uid":"B6"})"),
         {"COMM_DEVICE_CHECK_FIRMWARE board=6 auth=0"},
         nullptr},
        {"local update result from the board",
         atLoopback,
         underKeyOf5(T::COMM_DEVICE_LOCAL_UPDATE_RESULT, R"({"r":0})"),
         {"COMM_DEVICE_LOCAL_UPDATE_RESULT board=5 auth=0"},
         "127.0.0.1"},
        {"search reply",
         nowhere,
         plain(T::COMM_SEARCH_BOARD, R"({"uid":"X"})"),
         {"COMM_SEARCH_BOARD board=- auth=0"},
         nullptr},
        {"touch-panel find",
         nowhere,
         plain(T::COMM_TP_FIND, R"({"uid":"tp"})"),
         {"COMM_TP_FIND board=- auth=0"},
         nullptr},
        {"touch-panel registration",
         nowhere,
         plain(T::COMM_TP_REGISTER, R"({"uid":"tp"})"),
         {"COMM_TP_REGISTER board=- auth=0"},
         nullptr},
        {"reconnect from the board",
         atLoopback,
         plain(T::COMM_SYS_RECONNECT, "{}"),
         {"COMM_SYS_RECONNECT board=5 auth=0"},
         "127.0.0.1"},
        {"reconnect from elsewhere", nowhere, plain(T::COMM_SYS_RECONNECT, "{}"), {}, nullptr},
        // The transfers' messages go on to their handlers, which drop what they do not expect.
        {"transfer cancel",
         atLoopback,
         plain(T::COMM_FTP_CANCEL, "{}"),
         {"COMM_FTP_CANCEL board=5 auth=0"},
         "127.0.0.1"},
        {"transfer start",
         atLoopback,
         plain(T::COMM_FTP_START, "{}"),
         {"COMM_FTP_START board=5 auth=0"},
         "127.0.0.1"},
        {"19 bytes that start like a packet are a legacy frame",
         atLoopback,
         [](BoardAccount&) {
             // The remaining bytes are zero. The row expects the frame to be delivered as
             // COMM_NULL for the board at that address, not dropped.
             QByteArray bytes(19, '\0');
             bytes[0] = 0x11;
             return bytes;
         },
         {"COMM_NULL board=5 auth=0"},
         "127.0.0.1"},
        {"encrypted packet from a board without address",
         nowhere,
         commonPacket,
         {"COMM_BR_UPDATE_ITEM board=5 auth=1"},
         "127.0.0.1"},
        {"plain packet from a board with keys: dropped", keyedNowhere, plainPacket, {}, nullptr},
        {"legacy frame from the address of a board with keys: dropped",
         keyedAtLoopback,
         plain(T::COMM_BR_UPDATE_ITEM, R"({"packets":[]})"),
         {},
         "127.0.0.1"},
        {"legacy ping naming a board with keys: dropped",
         keyedNowhere,
         plain(T::COMM_SYS_PING, R"({"r":0,"boardId":"B5"})"),
         {},
         nullptr},
        {"discovery from the address of a board with keys stays plain, and speaks for it",
         keyedAtLoopback,
         plain(T::COMM_SEARCH_BOARD, R"({"uid":"B5"})"),
         {"COMM_SEARCH_BOARD board=5 auth=0"},
         "127.0.0.1"},
        {"plain packet from a board without keys",
         nowhere,
         plainPacket,
         {"COMM_BR_UPDATE_ITEM board=5 auth=0"},
         "127.0.0.1"},
        {"the client's own packet",
         keyedNowhere,
         [b5](BoardAccount& a) {
             // Sealed under the valid common key, so the transmitter id is the one reason to drop
             // it. The address must stay unset as well: an echo of the client's own traffic must
             // not make its address the board's.
             return sealFromBoard(b5(a), {.sessionId = 0xC0FFEE, .transmitterId = kClientId},
                                  a.session5().keys().commonKey);
         },
         {},
         nullptr},
        {"login reply in a packet",
         keyedNowhere,
         [b5](BoardAccount& a) {
             // The session id and key match what the setup installed, so the reply is delivered
             // with auth=1 and the sender's address becomes board 5's.
             return sealFromBoard(b5(a), {.type = T::COMM_SYS_LOGIN, .sessionId = 0xC0FFEE},
                                  a.session5().keys().commonKey);
         },
         {"COMM_SYS_LOGIN board=5 auth=1"},
         "127.0.0.1"},
    };
    for (const auto& c : cases) {
        // A new account per row keeps keys and addresses learnt in one row from deciding the next.
        BoardAccount account;
        // Must run before c.datagram(account) below, which may read the session's keys.
        c.setup(account);
        RecordingRouter rec(account);
        LocalUDP udp(loopbackConfig(), account.link(), rec.router());
        udp.startListening();
        ASSERT_TRUE(udp.isListening());
        LoopbackPeer peer;
        peer.sendTo(udp.localPort(), c.datagram(account));
        // A marker that every state handles: once it is in, the datagram before it was handled.
        // It speaks for board 5 once the board is known at the peer's address.
        peer.sendTo(udp.localPort(), legacyFrame(T::COMM_SYS_GET_INFO, "{}"));
        std::vector<std::string> expected = c.expected;
        expected.push_back(std::string("COMM_SYS_GET_INFO board=") + (c.ipAfter ? "5" : "-") +
                           " auth=0");
        // A non-fatal check, so a failing row is reported by name and the remaining rows still
        // run.
        EXPECT_TRUE(rec.waitFor(expected.size())) << c.what;
        EXPECT_EQ(rec.summaries(), expected) << c.what;
        const QHostAddress& ip = account.session5().address();
        EXPECT_EQ(ip.isNull() ? "none" : ip.toString().toStdString(),
                  c.ipAfter ? c.ipAfter : "none")
            << c.what;
    }
}

// Covers sending to a bare address with no board involved, and the two ways such a send can fail:
// no socket yet, and a datagram the system refuses.
TEST(LocalUDP, SendsPlainFramesToAnAddressAndOutlivesSendErrors) {
    BoardAccount account;
    LoopbackPeer panel;
    RecordingRouter rec(account);
    // The panel's port is configured as the destination port, so whatever is sent to the loopback
    // address arrives at the panel.
    LocalUDP udp(loopbackConfig(panel.port()), account.link(), rec.router());
    udp.sendToIp("before listening", kLoopback); // no socket: logged, nothing leaves
    udp.startListening();
    ASSERT_TRUE(udp.isListening());

    // Too large for one datagram: the send fails, the listener stays up.
    udp.sendToIp(QByteArray(70'000, 'x'), kLoopback);
    EXPECT_TRUE(udp.isListening());
    udp.sendCommandToIp(COMM_TP_FIND("tp-1"), kLoopback);
    ASSERT_TRUE(panel.waitFor(1));
    // Exactly one frame: neither of the two earlier sends reached the panel, not even in part.
    ASSERT_EQ(panel.received.size(), 1u);
    const QByteArray& frame = panel.received[0];
    EXPECT_EQ(frame[0], 0) << "plain, readable without a board key";
    // The command is read back from the frame without a key, as a panel that belongs to no board
    // would have to do.
    EXPECT_EQ(LegacyFrame::commandParser(frame).commandType(), CommandTypes::COMM_TP_FIND);
    EXPECT_EQ(parseJson(LegacyFrame::messageParser(frame, ""))["uid"], "tp-1");
}
