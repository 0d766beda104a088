/*
 * Feeds LocalUDP datagrams that are malformed, misattributed or forged and checks that they leave
 * no trace except a log line. Board 5 starts with keys and an address other than the sender's, and
 * board 6 with neither. The state of both is written out as text before the datagram and compared
 * afterwards. A valid frame follows the bad one through the same socket, and its delivery shows
 * both that the bad one has been dealt with and that the receiver goes on.
 */
#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedLog.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;
using namespace halvoro::test;

namespace {

// The common session that board 5 is given in the loop. Packets sealed with this id pass for its
// own unless something else about them is wrong.
constexpr std::int64_t kCommon = 0xC0FFEE;

// What a datagram could change on a board's link.
std::string stateOf(const BoardSession& board) {
    // Flattens the link into one string so that a single comparison covers all nine values and a
    // failure prints which one moved. A value not listed here could change without a test
    // noticing. Absent session ids appear as -1 and keys as hex.
    const PacketKeys& keys = board.keys();
    return QStringLiteral("ip=%1 common=%2:%3 session=%4:%5 counter=%6 relogin=%7 local=%8 mode=%9")
        .arg(board.address().toString())
        .arg(keys.commonSessionId.value_or(-1))
        .arg(QString::fromLatin1(keys.commonKey.toHex()))
        .arg(keys.sessionId.value_or(-1))
        .arg(QString::fromLatin1(keys.sessionKey.toHex()))
        .arg(keys.sessionCounter)
        .arg(keys.loginRequired)
        .arg(board.localUp())
        .arg(int(board.connectionMode()))
        .toStdString();
}

// A body naming board 5 (by id and by uid) that goes `depth` arrays deep and holds `keys` keys
// more.
std::string oversized(int depth, int keys) {
    // For example, depth 2 and two keys give the three fixed fields, then "k0":0,"k1":0,"x":[[]].
    // The result is valid JSON that names an existing board, so its size is the one thing that can
    // get it rejected.
    std::string body = R"({"r":0,"boardId":"B5","uid":"B5")";
    for (int n = 0; n < keys; ++n)
        body += ",\"k" + std::to_string(n) + "\":0";
    // As many closing as opening brackets, which keeps the body well formed at any depth.
    body += ",\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    return body;
}

} // namespace

// Whatever arrives, the receiver drops what it cannot attribute or trust, says so in the log,
// changes no board and goes on with the next datagram.
TEST(LocalUDP, BadInputIsDroppedAndLogged) {
    using Make = std::function<QByteArray(BoardAccount&)>;
    // An acceptable packet from board 5, which rows then damage after sealing. It reads the common
    // key from the session, so the session must be established first.
    const Make fromBoard5 = [](BoardAccount& a) {
        return sealFromBoard(a.board5(), {.sessionId = kCommon}, a.session5().keys().commonKey);
    };
    // The logged text is a fragment to be found in the captured log, not the whole line, and tells
    // the reasons for dropping apart.
    const struct {
        const char* what;
        Make datagram;
        const char* logged;
    } cases[] = {
        {"truncated frame", [](BoardAccount&) { return QByteArray("\0\1", 2); },
         "datagram from 127.0.0.1 dropped"},
        // The receiver reads a body only to find the board of a message from an unknown address;
        // any other body is read by the message's handler.
        {"body that is no JSON",
         [](BoardAccount&) { return legacyFrame(CommandTypes::COMM_SYS_PING, "not json"); },
         "datagram from 127.0.0.1 dropped"},
        {"reply from an address no board has",
         [](BoardAccount&) {
             // The body names an existing board, yet this command is not attributed by its body:
             // the sender's address has to be known.
             return legacyFrame(CommandTypes::COMM_BR_UPDATE_ITEM, R"({"boardId":"B5"})");
         },
         "board message dropped (COMM_BR_UPDATE_ITEM): unknown sender"},
        {"ping that names no board",
         [](BoardAccount&) { return legacyFrame(CommandTypes::COMM_SYS_PING, R"({"r":0})"); },
         "datagram dropped (COMM_SYS_PING): no board matches"},
        {"garbage shaped like a packet",
         [](BoardAccount&) { return QByteArray("\x7Fgarbage that is long enough to be read"); },
         "encrypted packet ignored, device not found"},
        {"plain packet from an unknown transmitter",
         [](BoardAccount& a) {
             // No board of the account has the id 77, so the sender named in the packet cannot be
             // matched to one.
             return sealFromBoard(a.board5(), {.encrypted = false, .transmitterId = 77}, {});
         },
         "plain packet ignored, device not found"},
        {"flipped tag",
         [fromBoard5](BoardAccount& a) {
             // Flipping the top bit of the last byte, such as 0x00 to 0x80, leaves the rest of the
             // packet as sealed, so the failure comes from the authentication check alone.
             QByteArray packet = fromBoard5(a);
             packet[packet.size() - 1] = char(packet[packet.size() - 1] ^ 0x80);
             return packet;
         },
         "packet decrypt failed"},
        {"packet cut inside its tag",
         [fromBoard5](BoardAccount& a) { return fromBoard5(a).first(30); },
         "packet decrypt failed"},
        {"forged change of the common session",
         [](BoardAccount& a) {
             // Announces a different common session under a key that does not belong to it. Were
             // the new id stored before the packet had been authenticated, common= in board 5's
             // state would change and the comparison would fail.
             return sealFromBoard(a.board5(), {.sessionId = 0xBAD}, QByteArray(16, 'k'));
         },
         "packet decrypt failed"},
        {"session packet from a board without a session",
         [](BoardAccount& a) {
             // Board 6 never gets a session in this test, so there is no key to try, and the log
             // names that reason instead of a failed decryption.
             return sealFromBoard(a.board6(), {.commonSession = false}, QByteArray(16, 'k'));
         },
         "encrypted packet ignored, missing decrypt key"},
        // Read to find its board, a body from an unknown address stays within a board's size.
        {"ping deeper than a board's message",
         [](BoardAccount&) { return legacyFrame(CommandTypes::COMM_SYS_PING, oversized(40, 0)); },
         "datagram from 127.0.0.1 dropped"},
        {"ping wider than a board's message",
         [](BoardAccount&) { return legacyFrame(CommandTypes::COMM_SYS_PING, oversized(1, 600)); },
         "datagram from 127.0.0.1 dropped"},
        {"the client's own packet",
         [](BoardAccount& a) {
             // Id and key are valid; the transmitter id alone marks the packet as the client's
             // own.
             return sealFromBoard(a.board5(), {.sessionId = kCommon, .transmitterId = kClientId},
                                  a.session5().keys().commonKey);
         },
         "own packet ignored"},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        establishSession(account.session5(), kCommon, 42);
        account.session5().setBoardAddress(QHostAddress(QStringLiteral("127.0.0.9")));
        // Taken after the setup and before the transport exists, so later differences come from
        // handling the datagrams.
        const std::string board5Before = stateOf(account.session5());
        const std::string board6Before = stateOf(account.session6());
        RecordingRouter rec(account);
        LocalUDP udp(loopbackConfig(), account.link(), rec.router());
        udp.startListening();
        ASSERT_TRUE(udp.isListening());
        // Must exist before the bad datagram is sent, or its log line would be missed.
        CapturedLog log;
        LoopbackPeer peer;
        peer.sendTo(udp.localPort(), c.datagram(account));
        // Handled after the bad datagram, so once it is delivered the log and the states below can
        // be read without further waiting.
        peer.sendTo(udp.localPort(), legacyFrame(CommandTypes::COMM_SYS_GET_INFO, "{}"));

        EXPECT_TRUE(rec.waitFor(1)) << c.what << ": the next datagram is still handled";
        // A single entry means the bad datagram was not delivered, and board=- means it did not
        // tie the peer's address to a board.
        EXPECT_EQ(rec.summaries(), std::vector<std::string>{"COMM_SYS_GET_INFO board=- auth=0"})
            << c.what;
        EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << c.what << "\n"
                                                                  << log.text().toStdString();
        EXPECT_EQ(stateOf(account.session5()), board5Before) << c.what;
        EXPECT_EQ(stateOf(account.session6()), board6Before) << c.what;
    }
}
