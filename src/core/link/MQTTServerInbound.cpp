// What arrives through the broker: every message is told to whoever listens (the server's
// pushes are the services'), and boards' frames go to the message router.
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LinkContext.h"
#include "core/link/MQTTServer.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

namespace halvoro {
namespace {

// The client hears its own commands on a board's topic and drops each of them here: the line is
// made only when it is written.
void droppedMessage(const std::string& topic, const QString& why) {
    if (!AppLogger::enabled(AppLogger::Level::Debug)) return;
    AppLogger::d(
        QStringLiteral("MQTT message on %1 dropped: %2").arg(QString::fromStdString(topic), why));
}

} // namespace

void MQTTServer::handleMessages(const std::string& topic, const QByteArray& payload,
                                const MqttConnection& connection) {
    Q_EMIT messageHeard(topic, payload);
    if (!topic.empty()) handleBoardFrame(topic, payload, connection);
}

void MQTTServer::handleBoardFrame(const std::string& topic, const QByteArray& payload,
                                  const MqttConnection& connection) {
    const std::string uid = topic.substr(0, topic.find('/'));
    KnxDevice* board = link_.auth.findDevice(uid);
    // While the board is reachable on the LAN, its broker frames are left to the LAN.
    if (!board || link_.sessions.of(*board).localUp()) return;
    // Bounded as a datagram bounds it on the LAN, before anything reads it.
    if (payload.size() > kLargestBoardMessage)
        return droppedMessage(topic, QStringLiteral("larger than any board message"));
    MessageOrigin origin{.sender = {},
                         .fromMqtt = true,
                         .authenticated = false,
                         .mqttConnection = connection.name()};
    QByteArray frame = payload;
    if (classifyDatagram(payload) == DatagramForm::EncryptedPacket) {
        // A packet that does not open, or that another board sent, is dropped: read as a
        // legacy frame it could only be a forgery.
        const auto packet = packetHandler_.parseAndDecrypt(payload);
        if (!packet || packet->board.get() != board)
            return droppedMessage(topic, QStringLiteral("packet not from this board's keys"));
        frame = packet->frame;
        origin.authenticated = packet->authenticated;
    }
    try {
        messages_.route(BoardMessage(frame, origin, this, board,
                                     board->generateEncryptionKey(link_.settings.boardKeySuffix)));
    } catch (const std::exception& error) {
        droppedMessage(topic, QString::fromUtf8(error.what()));
    }
}

} // namespace halvoro
