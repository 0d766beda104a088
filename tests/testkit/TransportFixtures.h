#pragma once

#include "core/link/LocalUdpConfig.h"
#include "core/link/ReceivedMessageHandlers.h"
#include "core/protocol/CommandTypes.h"
#include "testkit/TestApp.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class KnxDevice;
class User;

namespace test {

inline constexpr std::int64_t kClientId = 1234;

// A signed-in account (device user id 1234) with one building (id 10) holding board 5 ("B5",
// key "0123456789abcdef") and board 6 ("B6", key "fedcba9876543210"), both without address,
// keys or session, in the session of its own application object.
class BoardAccount {
public:
    BoardAccount();
    ~BoardAccount();
    KnxDevice& board5();
    KnxDevice& board6();
    Building& building();
    User& user() { return *user_; }
    // What a transport of this account's link shares.
    const LinkContext& link() const { return app.app.linkContext; }
    FtpTransfers& transfers() { return app.app.fileTransfers; }

    TestApp app;

private:
    std::shared_ptr<User> user_;
};

// The keys a board derives, as the firmware does.
QByteArray userKeyOf(const KnxDevice& board, std::int64_t userId = kClientId);
QByteArray commonKeyOf(const KnxDevice& board, std::int64_t commonSessionId);
QByteArray sessionKeyOf(const QByteArray& commonKey, std::int64_t sessionId,
                        const QByteArray& info);
// Puts the board in the state after a login: common session, session id, info and key.
void establishSession(KnxDevice& board, std::int64_t commonSessionId, std::int64_t sessionId,
                      const QByteArray& info = "info-1");

// A packet as a board sends it: from the board's id to the client.
struct BoardPacket {
    CommandTypes type = CommandTypes::COMM_BR_UPDATE_ITEM;
    std::string body = R"({"r":0})";
    std::int64_t sessionId = 0;
    bool commonSession = true;
    bool encrypted = true;
    std::int64_t counter = 1;
    // 0: the board's id.
    std::int64_t transmitterId = 0;
};
QByteArray sealFromBoard(const KnxDevice& board, const BoardPacket& packet, const QByteArray& key);

// A legacy frame, plain or enciphered with `keyText`.
QByteArray legacyFrame(CommandTypes type, const std::string& body,
                       std::optional<std::string> keyText = std::nullopt);

// Keeps every message handed on, as "kind TYPE board=ID auth=0|1" (board=- for none), with the
// body as its JSON text.
class RecordingHandlers : public ReceivedMessageHandlers {
public:
    struct Call {
        std::string summary;
        std::string body;
        QHostAddress sender;
    };

    void handleGetInfo(const Json& reply) override;
    void handleSession(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                       const MessageOrigin& origin) override;
    void handleBrokerSession(KnxDevice& board, const ReceivedCommand& command,
                             const std::string& text, const MessageOrigin& origin) override;
    void handleReconnect(KnxDevice& board, const MessageOrigin& origin) override;
    void handleSearchBoard(const Json& reply) override;
    void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) override;
    void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) override;
    void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) override;
    void handleTouchPanelRegistration(const Json& message, const QHostAddress& sender) override;
    void handleTouchPanelFind(const Json& message, const QHostAddress& sender) override;
    void handleBoardReply(KnxDevice& board, const ReceivedCommand& command, const std::string& text,
                          const MessageOrigin& origin) override;

    std::vector<std::string> summaries() const;
    // Runs the event loop until `count` calls arrived (false after 3 s).
    bool waitFor(std::size_t count) const;

    std::vector<Call> calls;
};

// The UDP transport on 127.0.0.1 at a free port, sending to `destinationPort`, with no
// multicast group and no fallback destinations.
LocalUdpConfig loopbackConfig(quint16 destinationPort = 0);

// A peer socket on loopback that sends datagrams and collects what reaches it.
class LoopbackPeer {
public:
    explicit LoopbackPeer(QHostAddress address = QHostAddress(QHostAddress::LocalHost),
                          quint16 port = 0);
    quint16 port() const { return socket.localPort(); }
    bool bound() const { return socket.state() == QAbstractSocket::BoundState; }
    void sendTo(quint16 port, const QByteArray& bytes);
    // Runs the event loop until `count` datagrams arrived in all (false after 3 s).
    bool waitFor(std::size_t count);

    QUdpSocket socket;
    std::vector<QByteArray> received;
};

} // namespace test
} // namespace halvoro
