#include "BoardSimulator.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace halvoro;
using boardsim::BoardSimConfig;
using boardsim::BoardSimulator;

namespace {

constexpr char kLabel[] = "TESTLABEL";
constexpr char kKey[] = "0123456789abcdef";
constexpr std::int64_t kClientId = 1234;

BoardSimConfig config(std::optional<std::uint32_t> commonSession) {
    BoardSimConfig c;
    c.id = 5;
    c.uid = "A1B2";
    c.keyText = kKey;
    c.infoLabel = kLabel;
    c.commonSession = commonSession;
    c.itemsJson = R"([{"id": 12, "st": 0}, {"id": 13, "st": 1}])";
    return c;
}

QByteArray deriveKey(const QByteArray& input, std::int64_t salt, std::int64_t boardId = 5) {
    return NewEncryptionMethods::hkdfSha256(input, QByteArray(kLabel) + QByteArray::number(boardId),
                                            NewEncryptionMethods::uint32To4BytesLe(salt));
}

// A bare client socket that sends frames and waits for the board's answers.
class Client {
public:
    explicit Client(quint16 boardPort) : boardPort_(boardPort) {
        EXPECT_TRUE(socket_.bind(QHostAddress::LocalHost, 0));
    }
    void send(const QByteArray& bytes) {
        socket_.writeDatagram(bytes, QHostAddress::LocalHost, boardPort_);
    }
    QByteArray receive() {
        if (!socket_.hasPendingDatagrams() && !socket_.waitForReadyRead(3000)) return {};
        return socket_.receiveDatagram().data();
    }

private:
    QUdpSocket socket_;
    quint16 boardPort_;
};

QByteArray packet(std::uint8_t group, std::uint8_t command, std::int64_t sessionId,
                  std::int64_t counter, const QByteArray& key, const Json& body) {
    const auto header = NewEncryptionHeader::build({.group = group,
                                                    .command = command,
                                                    .transmitterId = kClientId,
                                                    .receiverId = 5,
                                                    .sessionId = sessionId,
                                                    .counter = counter});
    return NewEncryptionPacket::seal(header, key, QByteArray::fromStdString(body.dump()));
}

Json bodyOf(const QByteArray& frame, std::string_view key) {
    return parseJsonOrDiscarded(LegacyFrame::messageParser(frame, key));
}

// Lets the board's socket read what the client sent.
void pump(BoardSimulator& board, int expectedHandled) {
    QSignalSpy handled(&board, &BoardSimulator::handled);
    while (handled.count() < expectedHandled && handled.wait(3000)) {
    }
    ASSERT_EQ(handled.count(), expectedHandled);
}

} // namespace

TEST(BoardSimulator, SpeaksLegacyFramesWithoutACommonSession) {
    BoardSimulator board(config(std::nullopt));
    ASSERT_TRUE(board.start());
    Client client(board.port());
    const Cipher cipher(kKey);

    client.send(LegacyFrame::legacyFrame(true, commandTypeBytes(CommandTypes::COMM_SYS_LOGIN),
                                         cipher.encrypt(R"({"uv":3,"uid":"A1B2","id":1234})")));
    pump(board, 1);
    const QByteArray login = client.receive();
    ASSERT_EQ(login.left(3), QByteArray::fromHex("000102")); // plain: readable without the key
    EXPECT_EQ(bodyOf(login, "")["boardId"], "A1B2");
    EXPECT_EQ(bodyOf(login, "")["r"], 0);

    client.send(LegacyFrame::legacyFrame(
        true, commandTypeBytes(CommandTypes::COMM_BR_SEND_TELEGRAM),
        cipher.encrypt(R"({"r":-1,"tick":0,"packets":[{"id":12,"com":2,"st":1}],"user":1234})")));
    pump(board, 1);
    const QByteArray update = client.receive();
    ASSERT_EQ(update.left(3), QByteArray::fromHex("010202")); // enciphered item update
    EXPECT_EQ(bodyOf(update, kKey)["packets"], parseJson(R"([{"id":12,"st":1}])"));
    const Json* state = board.items().state(12);
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["st"], 1);
}

TEST(BoardSimulator, OpensAnEncryptedSessionAtLogin) {
    constexpr std::uint32_t kCommon = 0xC0FFEE;
    BoardSimulator board(config(kCommon));
    ASSERT_TRUE(board.start());
    Client client(board.port());
    const QByteArray staticKey = NewEncryptionKeys::stringTo16Bytes(kKey);

    // The login goes under the user key, with the client's id as session id and salt.
    client.send(packet(1, 2, kClientId, 1, deriveKey(staticKey, kClientId), Json{{"uv", 3}}));
    pump(board, 1);
    const QByteArray reply = client.receive();
    const auto header = NewEncryptionHeader::parse(reply);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->usesCommonSession());
    EXPECT_EQ(header->sessionId, kCommon);
    EXPECT_EQ(header->transmitterId, 5);
    const QByteArray commonKey = deriveKey(staticKey, kCommon);
    const auto loginFrame = NewEncryptionPacket::open(reply, commonKey);
    ASSERT_TRUE(loginFrame);
    const Json login = bodyOf(*loginFrame, "");
    ASSERT_TRUE(login.contains("sessionId"));
    const std::int64_t sessionId = login["sessionId"];
    const QByteArray sessionKey = NewEncryptionKeys::makeSessionKey(
        NewEncryptionMethods::uint32To4BytesLe(sessionId),
        QByteArray::fromStdString(login["sessionInfo"].get<std::string>()), commonKey);
    EXPECT_TRUE(board.hasSession());

    // A telegram under the session key is answered under the same key.
    client.send(packet(2, 1, sessionId, 2, sessionKey,
                       parseJson(R"({"packets":[{"id":13,"com":2,"st":0}]})")));
    pump(board, 1);
    const QByteArray update = client.receive();
    const auto updateHeader = NewEncryptionHeader::parse(update);
    ASSERT_TRUE(updateHeader);
    EXPECT_FALSE(updateHeader->usesCommonSession());
    const auto updateFrame = NewEncryptionPacket::open(update, sessionKey);
    ASSERT_TRUE(updateFrame);
    EXPECT_EQ(bodyOf(*updateFrame, "")["packets"], parseJson(R"([{"id":13,"st":0}])"));

    // A new common session ends the session: the old key no longer opens anything.
    board.setCommonSession(kCommon + 1);
    EXPECT_FALSE(board.hasSession());
    QSignalSpy dropped(&board, &BoardSimulator::droppedDatagram);
    client.send(packet(2, 1, sessionId, 3, sessionKey, parseJson(R"({"packets":[]})")));
    ASSERT_TRUE(dropped.wait(3000));
}

TEST(BoardSimulator, DropsWhatItCannotRead) {
    BoardSimulator keyed(config(7));
    BoardSimulator keyless(config(std::nullopt));
    ASSERT_TRUE(keyed.start());
    ASSERT_TRUE(keyless.start());
    const QByteArray legacyLogin = LegacyFrame::legacyFrame(
        true, commandTypeBytes(CommandTypes::COMM_SYS_LOGIN), Cipher(kKey).encrypt("{}"));
    const QByteArray wrongKeyLogin = packet(1, 2, kClientId, 1, QByteArray(16, 'x'), Json{});
    struct Case {
        BoardSimulator* board;
        QByteArray datagram;
        const char* what;
    };
    const Case cases[] = {
        {&keyed, legacyLogin, "a legacy frame to a board that speaks packets"},
        {&keyed, wrongKeyLogin, "a packet under a wrong key"},
        {&keyed, QByteArray(40, '\x11'), "garbage shaped like a packet"},
        {&keyless, wrongKeyLogin, "a packet to a board without a common session"},
        {&keyless, QByteArray::fromHex("0001"), "a frame too short to carry a type"},
        {&keyless, QByteArray::fromHex("010102") + "not a block", "an unreadable body"},
    };
    for (const Case& c : cases) {
        Client client(c.board->port());
        QSignalSpy dropped(c.board, &BoardSimulator::droppedDatagram);
        client.send(c.datagram);
        EXPECT_TRUE(dropped.wait(3000)) << c.what;
    }
}

TEST(BoardSimulator, ExecutableAnnouncesItsPort) {
    QProcess process;
    process.start(QStringLiteral(BOARDSIM_EXECUTABLE),
                  {"--port", "0", "--id", "5", "--uid", "A1B2", "--key", kKey, "--info-label",
                   kLabel, "--common-session", "99"});
    ASSERT_TRUE(process.waitForReadyRead(10000));
    const QByteArray line = process.readLine().trimmed();
    process.kill();
    process.waitForFinished();
    ASSERT_TRUE(line.startsWith("ready "));
    EXPECT_GT(line.mid(6).toInt(), 0);
}
