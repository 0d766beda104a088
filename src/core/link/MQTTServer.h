#pragma once

#include "core/link/Communication.h"
#include "core/link/FtpChannel.h"
#include "core/link/MqttConnection.h"
#include "core/link/NewEncryptionPacketHandler.h"
#include "core/link/NewEncryptionSendBuilder.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class BoardMessageRouter;
class ServerSettings;
struct LinkContext;

// The board link through the broker: boards out of LAN reach, and the server's pushes. It
// connects to the broker of the server settings over TLS, hears the session's topics
// (`MqttTopics`), publishes commands to a board's topic as an encrypted packet or, for a board
// without keys, a legacy MQTT frame, hands what boards send to the message router like the LAN
// does, and tells every message it hears, the server's pushes among them, as `messageHeard`.
class MQTTServer : public QObject, public Communication {
    Q_OBJECT
public:
    // `link`, `settings` and `messages` outlive it.
    MQTTServer(const LinkContext& link, const ServerSettings& settings,
               BoardMessageRouter& messages, QObject* parent = nullptr);
    ~MQTTServer() override;

    // --- connections
    // Disconnects every connection, rebuilds them from the server settings and connects each
    // that is not connected and subscribes its topics (`brokerConnected` then asks for the
    // logins). Single flight: a call while one runs waits for that one. `done` runs when it
    // has ended.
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
    FtpChannel* fileChannel() override { return &ftp_; }
    // Wraps a legacy frame for the broker: an encrypted packet when the board holds a key of 16
    // bytes or more (or when forced), else a legacy MQTT frame; publishes it to the board.
    void sendEncrypted(const QByteArray& frame, KnxDevice& board, bool forceNewEncryption = false);
    // On the connection the board last answered on when it is up, else on every connected one.
    void publishAsync(const std::string& topic, const QByteArray& bytes, const KnxDevice& board);
    // Base64 of the text at QoS 2 on every connection, whatever its state.
    void sendString(const std::string& topic, const std::string& text);

    // --- inbound
    // One received message, from `connection`: told as `messageHeard`, and when it is a board's
    // frame, handed to the message router.
    void handleMessages(const std::string& topic, const QByteArray& payload,
                        const MqttConnection& connection);

Q_SIGNALS:
    // A connection came up and subscribed its topics.
    void brokerConnected();
    // Every message heard, on any topic; the server's pushes are for the services.
    void messageHeard(const std::string& topic, const QByteArray& payload);

private:
    void fillWithServerSettings();
    void connect(MqttConnection& connection);
    void connected(MqttConnection& connection);
    void attemptEnded();
    void subscribe(MqttConnection& connection);
    void unsubscribe(MqttConnection& connection);

    void handleBoardFrame(const std::string& topic, const QByteArray& payload,
                          const MqttConnection& connection);

    const LinkContext& link_;
    const ServerSettings& settings_;
    BoardMessageRouter& messages_;
    // Topics asked for besides the session's (item sharing), heard on every connection.
    std::vector<std::string> extraTopics_;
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
