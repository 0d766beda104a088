// What the broker transport publishes: board commands and raw frames, wrapped for the broker,
// and text messages of item sharing.
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LinkContext.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttTopics.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/LegacyMqttFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/Clock.h"

namespace halvoro {
namespace {

void logSendFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::e(QStringLiteral("MQTT %1 to board %2 failed: %3")
                     .arg(QLatin1String(what))
                     .arg(board.id)
                     .arg(QString::fromUtf8(error.what())));
}

} // namespace

// The frame is built once and serves both copies of a login. sendEncrypted catches its own std
// exceptions, so the catch here is for building the frame, and a failed first copy does not hold
// back the forced second one.
void MQTTServer::send(const Command& command, KnxDevice& device) {
    try {
        const QByteArray frame =
            LegacyFrame::prepareMessage(command, link_.auth.deviceUserId(), false);
        sendEncrypted(frame, device);
        // A board that has just lost its keys still understands a login in a packet.
        if (command.commandType() == CommandTypes::COMM_SYS_LOGIN)
            sendEncrypted(frame, device, true);
    } catch (const std::exception& error) {
        logSendFailure("send", device, error);
    }
}

// The bytes must already be a legacy frame with its header: sendEncrypted reads bytes 1 and 2 and
// logs anything shorter than the header as a failure.
void MQTTServer::sendDirectly(const QByteArray& bytes, KnxDevice& device) {
    sendEncrypted(bytes, device);
}

void MQTTServer::sendEncrypted(const QByteArray& frame, KnxDevice& board, bool forceNewEncryption) {
    try {
        // Checked before bytes 1 and 2 are read and the header is sliced off. A frame of exactly 3
        // bytes passes and has an empty body.
        if (frame.size() < LegacyFrame::kHeaderSize)
            throw std::invalid_argument("a frame of fewer than 3 bytes");
        QByteArray payload;
        BoardSession& session = link_.sessions.of(board);
        if (forceNewEncryption || session.speaksEncryptedPacket()) {
            // Byte 0 of the legacy frame is left behind, bytes 1 and 2 go to the builder on their
            // own, and the body starts at byte 3: a frame of 10 bytes gives a body of 7.
            const auto packet =
                sender_.buildRaw(board, std::uint8_t(frame[1]), std::uint8_t(frame[2]),
                                 frame.sliced(LegacyFrame::kHeaderSize));
            if (!packet) return; // the packet layer logged why
            payload = *packet;
        } else {
            const Building* building = board.building;
            // A board without a building still gets a frame, with 0 for both versions.
            const MqttHeader header{.id = link_.auth.deviceUserId(),
                                    .uv = building ? building->usersVersion : 0,
                                    .tick = session.configTick(link_.clock.nowMs()),
                                    .dv = building ? board.dv : 0};
            payload = LegacyMqttFrame::build(
                header, frame, board.generateEncryptionKey(link_.settings.boardKeySuffix));
        }
        publishAsync(board.uid + board.setDeviceType(), payload, board);
    } catch (const std::exception& error) {
        logSendFailure("frame", board, error);
    }
}

void MQTTServer::publishAsync(const std::string& topic, const QByteArray& bytes,
                              const KnxDevice& board) {
    const QByteArray name = QByteArray::fromStdString(topic);
    const std::string& answeredOn = link_.sessions.of(board).brokerConnection();
    const auto preferred = std::find_if(
        connections_.begin(), connections_.end(),
        [&answeredOn](const auto& connection) { return connection->name() == answeredOn; });
    // The return keeps the board from hearing the same frame once per broker. A name that matches
    // no connection, or one that is down, falls through to the loop below.
    if (preferred != connections_.end() && (*preferred)->isConnected()) {
        (*preferred)->client()->publish(name, bytes, 0);
        return;
    }
    // The board may be listening on any of these brokers, so one that refuses the message is
    // logged and the rest are still tried.
    for (const auto& connection : connections_) {
        if (!connection->isConnected()) continue;
        QString why;
        if (!connection->client()->publish(name, bytes, 0, &why))
            AppLogger::i(QStringLiteral("MQTT publish on %1 failed: %2")
                             .arg(QString::fromStdString(connection->name()), why));
    }
}

void MQTTServer::sendString(const std::string& topic, const std::string& text) {
    const QByteArray payload = QByteArray::fromStdString(text).toBase64();
    // A connection has no client before its first attempt or after a disconnect, and is passed
    // over.
    for (const auto& connection : connections_)
        if (MqttClient* client = connection->client())
            client->publish(QByteArray::fromStdString(topic), payload, 2);
}

} // namespace halvoro
