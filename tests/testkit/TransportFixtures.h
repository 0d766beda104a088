#pragma once

#include "core/link/BoardMessageRouter.h"
#include "core/link/LocalUdpConfig.h"
#include "core/link/MessageOrigin.h"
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

class BoardMessage;
class BoardSession;
class BoardSessions;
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
    // The link's sessions of the boards.
    BoardSession& session5();
    BoardSession& session6();
    BoardSessions& sessions() { return app.app.boardSessions(); }
    Building& building();
    User& user() { return *user_; }
    // What a transport of this account's link shares.
    const LinkContext& link() const { return app.app.linkContext(); }
    FtpTransfers& transfers() { return app.app.fileTransfers(); }

    TestApp app;

private:
    std::shared_ptr<User> user_;
};

// The keys a board derives, as the firmware does.
QByteArray userKeyOf(const KnxDevice& board, std::int64_t userId = kClientId);
QByteArray commonKeyOf(const KnxDevice& board, std::int64_t commonSessionId);
QByteArray sessionKeyOf(const QByteArray& commonKey, std::int64_t sessionId,
                        const QByteArray& info);
// Puts the board's session in the state after a login: common session, session id, info and key.
void establishSession(BoardSession& board, std::int64_t commonSessionId, std::int64_t sessionId,
                      const QByteArray& info = "info-1");
// Lets the board speak encrypted packets: a message must then be authenticated to change its
// link.
void giveKeys(BoardSession& board);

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

// A message router of its own that keeps every message a transport hands on, as
// "TYPE board=ID auth=0|1" (board=- for none), with the body as its JSON text and the sender.
// Its routes are the application's as far as a transport sees them: discovery needs no board,
// session and firmware messages from an unknown address are sought by the uid in their body,
// the LAN's keep-alive and the broker's session messages keep to their path.
class RecordingRouter {
public:
    struct Call {
        std::string summary;
        std::string body;
        QHostAddress sender;
    };

    explicit RecordingRouter(BoardAccount& account);
    BoardMessageRouter& router() { return router_; }

    std::vector<std::string> summaries() const;
    // Runs the event loop until `count` calls arrived (false only on a hang).
    bool waitFor(std::size_t count) const;

    std::vector<Call> calls;

private:
    void record(const BoardMessage& message);

    BoardMessageRouter router_;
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
    // Runs the event loop until `count` datagrams arrived in all (false only on a hang).
    bool waitFor(std::size_t count);
    // Sends the UDP transport of `app` at `port` a board search, which it takes in every state,
    // and waits until it took it: what this peer sent it before has been handled by then.
    bool waitHandled(Application& app, quint16 port);

    QUdpSocket socket;
    std::vector<QByteArray> received;

private:
    int searches_ = 0;
};

} // namespace test
} // namespace halvoro
