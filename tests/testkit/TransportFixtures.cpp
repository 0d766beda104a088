#include "testkit/TransportFixtures.h"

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
#include "core/support/JsonCodec.h"

#include <QNetworkDatagram>
#include <QTest>

namespace halvoro::test {
namespace {

constexpr int kWaitMs = 3000;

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

KnxDevice& BoardAccount::board5() {
    return *building().devices.at(0);
}

KnxDevice& BoardAccount::board6() {
    return *building().devices.at(1);
}

QByteArray userKeyOf(const KnxDevice& board, std::int64_t userId) {
    return commonKeyOf(board, userId);
}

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

void establishSession(KnxDevice& board, std::int64_t commonSessionId, std::int64_t sessionId,
                      const QByteArray& info) {
    board.commonSessionId = commonSessionId;
    board.commonKey = commonKeyOf(board, commonSessionId);
    board.sessionId = sessionId;
    board.sessionInfo = info;
    board.sessionKey = sessionKeyOf(board.commonKey, sessionId, info);
}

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
    if (packet.commonSession) header.flags |= NewEncryptionHeader::kCommonSessionFlag;
    const QByteArray body = QByteArray::fromStdString(packet.body);
    if (!packet.encrypted) return header.toBytes() + body;
    return NewEncryptionPacket::seal(header, key, body);
}

QByteArray legacyFrame(CommandTypes type, const std::string& body,
                       std::optional<std::string> keyText) {
    QByteArray bytes = QByteArray::fromStdString(body);
    if (keyText) bytes = Cipher(*keyText).encrypt(bytes);
    return LegacyFrame::legacyFrame(keyText.has_value(), commandTypeBytes(type), bytes);
}

void RecordingHandlers::handleGetInfo(const Json& reply) {
    calls.push_back({"getInfo", reply.dump(), {}});
}

void RecordingHandlers::handleSession(KnxDevice& board, const ReceivedCommand& command,
                                      const Json& reply, const MessageOrigin& origin) {
    calls.push_back({std::string("session ") + commandTypeName(command.commandType()) + " board=" +
                         boardText(&board) + " auth=" + (origin.authenticated ? "1" : "0"),
                     reply.dump(), origin.sender});
}

void RecordingHandlers::handleBrokerSession(KnxDevice& board, const ReceivedCommand& command,
                                            const std::string& text, const MessageOrigin& origin) {
    calls.push_back({std::string("broker ") + commandTypeName(command.commandType()) + " board=" +
                         boardText(&board) + " auth=" + (origin.authenticated ? "1" : "0"),
                     text, origin.sender});
}

void RecordingHandlers::handleReconnect(KnxDevice& board, const MessageOrigin& origin) {
    calls.push_back(
        {"reconnect board=" + boardText(&board) + " auth=" + (origin.authenticated ? "1" : "0"), "",
         origin.sender});
}

void RecordingHandlers::handleSearchBoard(const Json& reply) {
    calls.push_back({"searchBoard", reply.dump(), {}});
}

void RecordingHandlers::notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) {
    calls.push_back({"localUpdatePing board=" + std::to_string(boardId), reply.dump(), {}});
}

void RecordingHandlers::notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) {
    calls.push_back({"localUpdateAck board=" + std::to_string(boardId), reply.dump(), {}});
}

void RecordingHandlers::notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply) {
    calls.push_back({"checkFirmware board=" + std::to_string(boardId), reply.dump(), {}});
}

void RecordingHandlers::handleTouchPanelRegistration(const Json& message,
                                                     const QHostAddress& sender) {
    calls.push_back({"touchPanelRegistration", message.dump(), sender});
}

void RecordingHandlers::handleTouchPanelFind(const Json& message, const QHostAddress& sender) {
    calls.push_back({"touchPanelFind", message.dump(), sender});
}

void RecordingHandlers::handleBoardReply(KnxDevice& board, const ReceivedCommand& command,
                                         const std::string& text, const MessageOrigin& origin) {
    calls.push_back({std::string("reply ") + commandTypeName(command.commandType()) + " board=" +
                         boardText(&board) + " auth=" + (origin.authenticated ? "1" : "0"),
                     text, origin.sender});
}

std::vector<std::string> RecordingHandlers::summaries() const {
    std::vector<std::string> out;
    for (const Call& call : calls)
        out.push_back(call.summary);
    return out;
}

bool RecordingHandlers::waitFor(std::size_t count) const {
    return QTest::qWaitFor([&] { return calls.size() >= count; }, kWaitMs);
}

LocalUdpConfig loopbackConfig(quint16 destinationPort) {
    LocalUdpConfig config;
    config.bindAddress = QHostAddress(QHostAddress::LocalHost);
    config.destinationPort = destinationPort;
    return config;
}

LoopbackPeer::LoopbackPeer(QHostAddress address, quint16 port) {
    socket.bind(address, port);
    QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
        while (socket.hasPendingDatagrams())
            received.push_back(socket.receiveDatagram().data());
    });
}

void LoopbackPeer::sendTo(quint16 port, const QByteArray& bytes) {
    socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), port);
}

bool LoopbackPeer::waitFor(std::size_t count) {
    return QTest::qWaitFor([&] { return received.size() >= count; }, kWaitMs);
}

} // namespace halvoro::test
