// What arrives through the broker: item sharing, touch-panel requests, staff notifications,
// server pushes and board frames, each to its owner.
#include "core/link/BrokerSessionFlows.h"
#include "core/link/LinkContext.h"
#include "core/link/MQTTServer.h"
#include "core/link/ReceivedMessageHandlers.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"

#include <charconv>

namespace halvoro {
namespace {

void dropped(const std::string& topic, const QString& why) {
    AppLogger::d(
        QStringLiteral("MQTT message on %1 dropped: %2").arg(QString::fromStdString(topic), why));
}

Json objectOf(std::string_view text) {
    Json json = parseJson(text, JsonLimits::boardMessage());
    json::requireObject(json, "payload");
    return json;
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void MQTTServer::handleMessages(const std::string& topic, const QByteArray& payload,
                                const MqttConnection& connection) {
    // A message may be for several owners: each test runs.
    if (startsWith(topic, "ShareItem/")) {
        const auto decoded =
            QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            flows_.shareItemMessage(topic, decoded.decoded.toStdString());
        else
            dropped(topic, QStringLiteral("not Base64"));
    }
    if (link_.auth.touchPanelMode) handleTouchPanel(topic, payload);
    if (topic == "notifications") handleNotification(payload);
    if (topic.find("server") != std::string::npos) {
        try {
            handleServerCommands(
                topic, objectOf(std::string_view(payload.constData(), size_t(payload.size()))));
        } catch (const std::exception& error) {
            dropped(topic, QString::fromUtf8(error.what()));
        }
    }
    if (!topic.empty()) handleBoardFrame(topic, payload, connection);
}

void MQTTServer::handleTouchPanel(const std::string& topic, const QByteArray& payload) {
    const std::string& uid = link_.auth.registration.uid;
    if (topic == uid + "/TouchPanel") {
        try {
            const Json message =
                objectOf(std::string_view(payload.constData(), size_t(payload.size())));
            const Json* token = json::find(message, "token");
            if (!token || !token->is_string() || !link_.auth.user)
                throw json::JsonReadError("no token");
            link_.auth.user->token = token->get<std::string>();
            flows_.saveSession();
            flows_.openRoute("/building");
        } catch (const std::exception& error) {
            dropped(topic, QString::fromUtf8(error.what()));
        }
    } else if (topic == uid + "/TouchPanelSync") {
        flows_.synchronize([] {});
    }
}

void MQTTServer::handleNotification(const QByteArray& payload) {
    try {
        const Json message =
            objectOf(std::string_view(payload.constData(), size_t(payload.size())));
        flows_.showNotification("پیام جدید از طرف " + json::requiredText(message, "from"),
                                json::requiredText(message, "title") + "\n" +
                                    json::requiredText(message, "message"));
    } catch (const std::exception& error) {
        dropped("notifications", QString::fromUtf8(error.what()));
    }
}

void MQTTServer::handleServerCommands(const std::string& topic, const Json& push) {
    const Json* text = json::find(push, "value");
    const Json value = text && text->is_string() ? parseJson(text->get<std::string>()) : Json();
    const std::int64_t code = json::integer(push, "command", -1);
    const User* user = link_.auth.user.get();
    switch (ServerCommandTypes(code)) {
    case ServerCommandTypes::Tickets:
        if (!value.is_null() && user && json::integer(value, "user_id") != user->id)
            link_.snackbar.displaySnackbar("توجه", "شما یک پیام جدید دارید");
        if (onTicketMessage) onTicketMessage(topic, value.dump());
        return;
    case ServerCommandTypes::Notifications:
        return;
    case ServerCommandTypes::GuestLoginConfirmation:
        return handleGuestLoginRequest(topic, value);
    case ServerCommandTypes::NewQrCode:
        if (onNewQrCode)
            onNewQrCode(json::integer(value, "building_user_id"), json::text(value, "uuid"));
        return;
    case ServerCommandTypes::AdminConfirmation: {
        const Json* id = json::find(value, "id");
        if (!user || !user->waiting || !id || !id->is_string() || *id != user->uuid) return;
        flows_.synchronize([this, uuid = user->uuid] { flows_.admitGuest(uuid); });
        return;
    }
    case ServerCommandTypes::AppSyncRequest: {
        const Building* building = buildingOfTopic(topic);
        if (!building || json::integer(value, "version") == building->version) return;
        flows_.synchronize([this] {
            if (onAppSynced)
                onAppSynced();
            else
                flows_.openRoute("/dashboard");
        });
        return;
    }
    }
    dropped(topic, QStringLiteral("unknown server command %1").arg(code));
}

void MQTTServer::handleGuestLoginRequest(const std::string& topic, const Json& value) {
    if (const Building* building = buildingOfTopic(topic)) flows_.askGuestAccess(*building, value);
}

const Building* MQTTServer::buildingOfTopic(const std::string& topic) const {
    // "server/building/<id>": the third segment, in decimal.
    std::size_t start = 0;
    for (int segment = 0; segment < 2; ++segment) {
        start = topic.find('/', start);
        if (start == std::string::npos) return nullptr;
        ++start;
    }
    const std::size_t end = std::min(topic.find('/', start), topic.size());
    std::int64_t id = 0;
    const auto [rest, error] = std::from_chars(topic.data() + start, topic.data() + end, id);
    if (error != std::errc() || rest != topic.data() + end) return nullptr;
    return link_.auth.findBuilding(id).get();
}

void MQTTServer::handleBoardFrame(const std::string& topic, const QByteArray& payload,
                                  const MqttConnection& connection) {
    const std::string uid = topic.substr(0, topic.find('/'));
    KnxDevice* board = link_.auth.findDevice(uid);
    // While the board is reachable on the LAN, its broker frames are left to the LAN.
    if (!board || board->networkConnected) return;
    MessageOrigin origin{.sender = {},
                         .fromMqtt = true,
                         .authenticated = false,
                         .mqttConnection = connection.name()};
    QByteArray frame = payload;
    if (classifyDatagram(payload) == DatagramForm::EncryptedPacket) {
        // A packet that does not open, or that another board sent, is dropped: read as a legacy
        // frame it could only be a forgery.
        const auto packet = packetHandler_.parseAndDecrypt(payload);
        if (!packet || packet->board.get() != board)
            return dropped(topic, QStringLiteral("packet not from this board's keys"));
        frame = packet->frame;
        origin.authenticated = packet->authenticated;
    }
    const ReceivedCommand command = LegacyFrame::commandParser(frame);
    const std::string text = LegacyFrame::messageParser(
        frame, board->generateEncryptionKey(link_.settings.boardKeySuffix));
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_SYS_LOGIN:
        case CommandTypes::COMM_SYS_PING:
            return handlers_.handleSession(*board, command, objectOf(text), origin);
        case CommandTypes::COMM_SYS_RECONNECT:
            return handlers_.handleReconnect(*board, origin);
        case CommandTypes::COMM_FTP_START:
            return ftp_.startFtp(text, *board);
        case CommandTypes::COMM_FTP_FILE_DATA:
            return ftp_.readFtpData(frame, *board);
        case CommandTypes::COMM_FTP_CANCEL:
            return;
        case CommandTypes::COMM_MQTT_EXTEND_CONNECTION:
        case CommandTypes::COMM_MQTT_PING:
        case CommandTypes::COMM_MQTT_LOGIN:
        case CommandTypes::COMM_MQTT_RECONNECT:
        case CommandTypes::COMM_MQTT_USER_NOT_VALID:
        case CommandTypes::COMM_MQTT_DEVICE_NOT_VALID:
            return handlers_.handleBrokerSession(*board, command, text, origin);
        default:
            return handlers_.handleBoardReply(*board, command, text, origin);
        }
    } catch (const std::exception& error) {
        dropped(topic, QString::fromUtf8(error.what()));
    }
}

} // namespace halvoro
