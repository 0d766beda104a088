#pragma once

#include "core/link/Communication.h"
#include "core/link/FtpChannel.h"
#include "core/link/MqttConnection.h"
#include "core/link/NewEncryptionPacketHandler.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/support/Json.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class BrokerSessionFlows;
class Building;
class FtpTransfers;
class KnxDeviceLink;
class ReceivedMessageHandlers;
struct LinkContext;

// The codes of the server's pushes on its topics.
enum class ServerCommandTypes {
    Tickets = 18,
    Notifications = 19,
    GuestLoginConfirmation = 20,
    NewQrCode = 21,
    AdminConfirmation = 22,
    AppSyncRequest = 23,
};

// The board link through the broker: boards out of LAN reach, and the server's pushes. It
// connects to the brokers of the server settings over TLS, hears the session's topics
// (`MqttTopics`), publishes commands to a board's topic as an encrypted packet or, for a board
// without keys, a legacy MQTT frame, and routes what arrives like a datagram: session replies to
// the session handlers, the rest to the board's reply dispatcher, pushes to the session flows.
class MQTTServer : public QObject, public Communication {
    Q_OBJECT
public:
    // `link`, `handlers`, `flows`, `boardLink` and `transfers` outlive it.
    MQTTServer(const LinkContext& link, ReceivedMessageHandlers& handlers,
               BrokerSessionFlows& flows, KnxDeviceLink& boardLink, FtpTransfers& transfers,
               QObject* parent = nullptr);
    ~MQTTServer() override;

    // Slots the screens fill while they are open.
    std::function<void(const std::string& topic, const std::string& json)> onTicketMessage;
    std::function<void(std::int64_t buildingUserId, const std::string& uuid)> onNewQrCode;
    // Replaces the move to the dashboard after a synchronisation the server asked for.
    std::function<void()> onAppSynced;

    // --- connections
    // Disconnects every connection, rebuilds them from the server settings and connects each
    // that is not connected: subscribes the topics and logs in to the boards. Single flight: a
    // call while one runs waits for that one. `done` runs when it has ended.
    void initialize(std::function<void()> done = {});
    bool initializing() const { return initializing_; }
    // Disconnects every connection; they stay listed until the next `initialize`.
    void stopListening();
    // Subscribes one more topic (item sharing) on every connection; failures are ignored.
    void subscribeTo(const std::string& topic);
    // Stops hearing such a topic on every connection; failures are ignored.
    void unsubscribeFrom(const std::string& topic);
    const std::vector<std::unique_ptr<MqttConnection>>& connections() const { return connections_; }

    // --- outbound
    // A login leaves twice: as the board's usual form, then surely as an encrypted packet.
    void send(const Command& command, KnxDevice& device) override;
    void sendDirectly(const QByteArray& bytes, KnxDevice& device) override;
    // Wraps a legacy frame for the broker: an encrypted packet when the board holds a key of 16
    // bytes or more (or when forced), else a legacy MQTT frame; publishes it to the board.
    void sendEncrypted(const QByteArray& frame, KnxDevice& board, bool forceNewEncryption = false);
    // On the connection the board last answered on when it is up, else on every connected one.
    void publishAsync(const std::string& topic, const QByteArray& bytes, const KnxDevice& board);
    // Base64 of the text at QoS 2 on every connection, whatever its state.
    void sendString(const std::string& topic, const std::string& text);
    // Logs in through the broker to every board that speaks through it.
    void sendLoginForAllDevices();

    // --- inbound
    // One received message, from `connection`.
    void handleMessages(const std::string& topic, const QByteArray& payload,
                        const MqttConnection& connection);
    // A server push {"command", "value"} on `topic`.
    void handleServerCommands(const std::string& topic, const Json& push);

private:
    void fillWithServerSettings();
    void connect(MqttConnection& connection);
    void connected(MqttConnection& connection);
    void attemptEnded();
    void subscribe(MqttConnection& connection);
    void unsubscribe(MqttConnection& connection);
    void onDisconnected();

    void handleBoardFrame(const std::string& topic, const QByteArray& payload,
                          const MqttConnection& connection);
    void handleTouchPanel(const std::string& topic, const QByteArray& payload);
    void handleNotification(const QByteArray& payload);
    void handleGuestLoginRequest(const std::string& topic, const Json& value);
    // The account's building named by the topic's third segment; null when none.
    const Building* buildingOfTopic(const std::string& topic) const;

    const LinkContext& link_;
    ReceivedMessageHandlers& handlers_;
    // Topics asked for besides the session's (item sharing), heard on every connection.
    std::vector<std::string> extraTopics_;
    BrokerSessionFlows& flows_;
    KnxDeviceLink& boardLink_;
    NewEncryptionSendBuilder sender_;
    NewEncryptionPacketHandler packetHandler_;
    // File frames leave through sendEncrypted, which protects them for the broker.
    FtpChannel ftp_;
    std::vector<std::unique_ptr<MqttConnection>> connections_;
    bool initializing_ = false;
    int attemptsRunning_ = 0;
    std::vector<std::function<void()>> waiting_;
};

} // namespace halvoro
