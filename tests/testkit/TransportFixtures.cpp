/*
 * Plays the board's side of the link for transport tests. Keys form a chain: the common key comes
 * from the board's key text and the common session id, the session key from the common key and the
 * session id. `establishSession` stores both in the client's session, and a test seals packets
 * with the same keys through `sealFromBoard`. `LoopbackPeer` sends such bytes over a real socket,
 * and `RecordingRouter` keeps what a transport hands on, so tests wait on the event loop before
 * they look at results.
 */
#include "testkit/TransportFixtures.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/ServiceManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"

#include <QNetworkDatagram>
#include <QTest>

namespace halvoro::test {
namespace {

// The board keeps a plain pointer to `building`, so the building must live as long as the board
// uses it.
std::shared_ptr<KnxDevice> boardRecord(std::int64_t id, std::string uid, std::string key,
                                       Building& building) {
    auto board = std::make_shared<KnxDevice>(id, std::move(uid));
    board->pk = std::move(key);
    board->building = &building;
    return board;
}

std::string boardText(const KnxDevice* board) {
    return board ? std::to_string(board->id) : "-";
}

} // namespace

// The building gets its boards and the application's context before the sign-in, so the
// application is handed a finished account.
BoardAccount::BoardAccount() : user_(std::make_shared<User>()) {
    user_->id = kClientId;
    auto home = std::make_shared<Building>("Home", 10);
    home->devices = {boardRecord(5, "B5", "0123456789abcdef", *home),
                     boardRecord(6, "B6", "fedcba9876543210", *home)};
    home->attach(&app.context());
    user_->buildings.push_back(home);
    app.signIn(user_);
}

BoardAccount::~BoardAccount() = default;

Building& BoardAccount::building() {
    return *user_->buildings.at(0);
}

// Found by position, not by id: a test that reorders or removes devices changes which board this
// returns.
KnxDevice& BoardAccount::board5() {
    return *building().devices.at(0);
}

KnxDevice& BoardAccount::board6() {
    return *building().devices.at(1);
}

BoardSession& BoardAccount::session5() {
    return sessions().of(board5());
}

BoardSession& BoardAccount::session6() {
    return sessions().of(board6());
}

// Same derivation as the common key, with the user id in the place of the common session id.
QByteArray userKeyOf(const KnxDevice& board, std::int64_t userId) {
    return commonKeyOf(board, userId);
}

// Label and key suffix come from the test constants, not from an application's settings: board 5
// derives with the info "TESTLABEL5". A test that gives its application another label or suffix
// gets keys that differ from these.
QByteArray commonKeyOf(const KnxDevice& board, std::int64_t commonSessionId) {
    return NewEncryptionMethods::hkdfSha256(
        NewEncryptionKeys::stringTo16Bytes(board.generateEncryptionKey(kKeySuffix)),
        QByteArray(kInfoLabel) + QByteArray::number(board.id),
        NewEncryptionMethods::uint32To4BytesLe(commonSessionId));
}

QByteArray sessionKeyOf(const QByteArray& commonKey, std::int64_t sessionId,
                        const QByteArray& info) {
    return NewEncryptionMethods::hkdfSha256(commonKey, info,
                                            NewEncryptionMethods::uint32To4BytesLe(sessionId));
}

// The common key must be stored before the last line, which derives the session key from it. Just
// these five fields are written; anything else in the session stays as it was.
void establishSession(BoardSession& board, std::int64_t commonSessionId, std::int64_t sessionId,
                      const QByteArray& info) {
    PacketKeys& keys = board.packetKeys();
    keys.commonSessionId = commonSessionId;
    keys.commonKey = commonKeyOf(board.board(), commonSessionId);
    keys.sessionId = sessionId;
    keys.sessionInfo = info;
    keys.sessionKey = sessionKeyOf(keys.commonKey, sessionId, info);
}

// A fixed 16-byte key that is not derived from the board, so packets sealed with `commonKeyOf` do
// not match it.
void giveKeys(BoardSession& board) {
    board.packetKeys().commonKey = QByteArray(16, 'k');
}

// The caller picks `key` to suit `packet.commonSession`; nothing here checks that they agree. With
// the default packet, board 5 sends as transmitter 5 to receiver 1234 with counter 1. An
// unencrypted packet is the header followed by the bare body, and `key` is ignored.
QByteArray sealFromBoard(const KnxDevice& board, const BoardPacket& packet, const QByteArray& key) {
    const CommandTypeBytes type = commandTypeBytes(packet.type);
    NewEncryptionHeader header = NewEncryptionHeader::build(
        {.group = type.group,
         .command = type.command,
         .transmitterId = packet.transmitterId ? packet.transmitterId : board.id,
         .receiverId = kClientId,
         .sessionId = packet.sessionId,
         .counter = packet.counter,
         .encrypted = packet.encrypted});
    // Has to happen before the header is turned into bytes or sealed, or the packet would go out
    // without the flag.
    if (packet.commonSession) header.flags |= NewEncryptionHeader::kCommonSessionFlag;
    const QByteArray body = QByteArray::fromStdString(packet.body);
    if (!packet.encrypted) return header.toBytes() + body;
    return NewEncryptionPacket::seal(header, key, body);
}

// `keyText` decides both the enciphering and the mark in the frame, so the two agree. A present
// but empty text still counts as a key.
QByteArray legacyFrame(CommandTypes type, const std::string& body,
                       std::optional<std::string> keyText) {
    QByteArray bytes = QByteArray::fromStdString(body);
    if (keyText) bytes = Cipher(*keyText).encrypt(bytes);
    return LegacyFrame::legacyFrame(keyText.has_value(), commandTypeBytes(type), bytes);
}

// The same recorder serves every route, so a route shows only in whether a message arrives and
// with which board. The recorder holds `this`, so the object must stay where it was built.
RecordingRouter::RecordingRouter(BoardAccount& account)
    : router_(account.sessions(), account.app.clock) {
    using T = CommandTypes;
    using Route = BoardMessageRouter::Route;
    using Path = BoardMessageRouter::Path;
    using Attribution = BoardMessageRouter::Attribution;
    const auto recorder = [this](const BoardMessage& message) { record(message); };
    const Route discovery{.reachesItems = false, .needsBoard = false};
    for (const T type : {T::COMM_SYS_GET_INFO, T::COMM_FTP_CANCEL})
        router_.handle(type, discovery, recorder);
    for (const T type : {T::COMM_SEARCH_BOARD, T::COMM_TP_FIND, T::COMM_TP_REGISTER})
        router_.handle(type, {.path = Path::LanOnly, .reachesItems = false, .needsBoard = false},
                       recorder);
    for (const T type : {T::COMM_SYS_LOGIN, T::COMM_SYS_PING})
        router_.handle(type, {.reachesItems = false, .attribution = Attribution::ByBoardId},
                       recorder);
    for (const T type : {T::COMM_SYS_EXTEND_CONNECTION, T::COMM_DEVICE_LOCAL_UPDATE_PING})
        router_.handle(
            type,
            {.path = Path::LanOnly, .reachesItems = false, .attribution = Attribution::ByBoardId},
            recorder);
    for (const T type : {T::COMM_DEVICE_LOCAL_UPDATE, T::COMM_DEVICE_LOCAL_UPDATE_RESULT,
                         T::COMM_DEVICE_CHECK_FIRMWARE})
        router_.handle(type,
                       {.path = Path::LanOnly,
                        .reachesItems = false,
                        .attribution = Attribution::ByBoardIdOrUid},
                       recorder);
    for (const T type : {T::COMM_MQTT_LOGIN, T::COMM_MQTT_PING, T::COMM_MQTT_RECONNECT,
                         T::COMM_MQTT_EXTEND_CONNECTION, T::COMM_MQTT_USER_NOT_VALID,
                         T::COMM_MQTT_DEVICE_NOT_VALID})
        router_.handle(type, {.path = Path::BrokerOnly, .reachesItems = false}, recorder);
    // Every other message of a board reaches its items.
    router_.handleItems(recorder);
}

// The body is written out again from the parsed JSON, so spacing is normalised: `{"r": 0}` is kept
// as `{"r":0}`. A body that does not parse is kept as its raw text instead of ending the test with
// an exception.
void RecordingRouter::record(const BoardMessage& message) {
    const MessageOrigin& origin = message.origin();
    std::string body;
    try {
        body = message.json().dump();
    } catch (const std::exception&) {
        body = message.text();
    }
    calls.push_back({std::string(commandTypeName(message.type())) + " board=" +
                         boardText(message.board()) + " auth=" + (origin.authenticated ? "1" : "0"),
                     body, origin.sender});
}

std::vector<std::string> RecordingRouter::summaries() const {
    std::vector<std::string> out;
    for (const Call& call : calls)
        out.push_back(call.summary);
    return out;
}

// Satisfied by `count` or more, so a test that expects an exact number must also check the size of
// `calls`.
bool RecordingRouter::waitFor(std::size_t count) const {
    return test::waitUntil([&] { return calls.size() >= count; });
}

LocalUdpConfig loopbackConfig(quint16 destinationPort) {
    LocalUdpConfig config;
    config.bindAddress = QHostAddress(QHostAddress::LocalHost);
    config.destinationPort = destinationPort;
    return config;
}

// Port 0 lets the system choose one, which `port()` then reports. A failed bind shows only in
// `bound()`.
LoopbackPeer::LoopbackPeer(QHostAddress address, quint16 port) {
    socket.bind(address, port);
    QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
        // One signal can stand for several datagrams, so the queue is emptied each time.
        while (socket.hasPendingDatagrams())
            received.push_back(socket.receiveDatagram().data());
    });
}

void LoopbackPeer::sendTo(quint16 port, const QByteArray& bytes) {
    socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), port);
}

bool LoopbackPeer::waitFor(std::size_t count) {
    return test::waitUntil([&] { return received.size() >= count; });
}

// Each call searches with a new number, so a late answer to an earlier search cannot end this
// wait: the second call sends `{"n":2}` and ignores an answer with 1. Numbers start at 1, which
// leaves 0 for no answer yet. The answer is taken from the application's own
// `AuthenticationManagement`, so its routes must be the ones in use.
bool LoopbackPeer::waitHandled(Application& app, quint16 port) {
    const int search = ++searches_;
    int answered = 0;
    // Ties the connection to this call: the lambda writes to the local `answered`, and must be
    // disconnected before that goes away. Being declared later, this object is destroyed first.
    const QObject listening;
    QObject::connect(&app.serviceManager().authenticationManagement,
                     &AuthenticationManagement::boardSearchAnswered, &listening,
                     [&answered](const Json& reply) { answered = reply.value("n", 0); });
    // Leaves from the same socket as the earlier datagrams, so it queues behind them at the
    // receiver.
    sendTo(port,
           legacyFrame(CommandTypes::COMM_SEARCH_BOARD, R"({"n":)" + std::to_string(search) + "}"));
    return test::waitUntil([&] { return answered == search; });
}

} // namespace halvoro::test
