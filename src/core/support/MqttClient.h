#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

struct mosquitto;
struct mosquitto_message;
class QSocketNotifier;

namespace halvoro {

// One connection to an MQTT broker over TLS, made by libmosquitto and driven on the Qt event
// loop: socket notifiers feed its reads and writes and a timer its keep-alive, so nothing runs on
// another thread and every signal arrives on the loop. A connection that drops after it was up
// reconnects by itself, waiting longer after each failed attempt, and subscribes again to what
// it had subscribed. A first connection that fails (refused, time-out, a certificate that does
// not verify, bad credentials) is reported once and not retried: the owner decides.
class MqttClient : public QObject {
    Q_OBJECT

public:
    enum class State { Disconnected, Connecting, Connected, Disconnecting };

    struct Settings {
        QString host;
        quint16 port = 0;
        // Empty: connect without credentials.
        QString username;
        QString password;
        // A PEM file: exactly its certificates are trusted, never the system's roots.
        QString trustStore;
        QString clientId;
        int keepAliveSeconds = 120;
        int connectTimeoutMs = 5000;
        QByteArray willTopic;
        QByteArray willMessage;
    };

    // Sets on a library handle the options every connection of this client takes (protocol
    // version, TCP_NODELAY, TLS verifying the trust store and the host name, will, credentials):
    // a libmosquitto error code.
    static int applyOptions(mosquitto* handle, const Settings& settings);

    explicit MqttClient(Settings settings, QObject* parent = nullptr);
    ~MqttClient() override;
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    const Settings& settings() const { return settings_; }
    State state() const { return state_; }
    // Whether a reconnection waits to start.
    bool reconnectPending() const { return reconnectTimer_.isActive(); }

    // Starts a connection attempt; its outcome is `connected` or `connectionFailed`.
    void connectToBroker();
    // Ends the connection and any reconnection; `disconnected` follows when it was up.
    void disconnectFromBroker();

    // Each false when the client is not connected or the library refuses; `why` then tells.
    bool subscribe(const QByteArray& topic, int qos, QString* why = nullptr);
    bool unsubscribe(const QByteArray& topic, QString* why = nullptr);
    bool publish(const QByteArray& topic, const QByteArray& payload, int qos,
                 QString* why = nullptr);

Q_SIGNALS:
    void connected();
    // A first connection failed; `reason` is one readable line.
    void connectionFailed(const QString& reason);
    // A connection that was up went down (also by `disconnectFromBroker`).
    void disconnected();
    void messageReceived(const QByteArray& topic, const QByteArray& payload);

private:
    // libmosquitto's callbacks, with this client as their user data.
    static void onConnect(mosquitto* handle, void* self, int code);
    static void onDisconnect(mosquitto* handle, void* self, int code);
    static void onMessage(mosquitto* handle, void* self, const mosquitto_message* message);
    static void onLog(mosquitto* handle, void* self, int level, const char* text);

    // A fresh library handle with every setting; false with `reason` when one is refused.
    bool makeHandle(QString& reason);
    // Lets go of the handle and its socket watch. Both are destroyed once control is back in the
    // event loop: this may run inside one of their own callbacks.
    void retireHandle();
    void watchSocket();
    void unwatchSocket();
    // Reads what the socket and the TLS layer hold.
    void readAvailable();
    // Runs one library step and reacts to its outcome.
    void step(int code);
    void updateWriteInterest();
    void connectionLost(const QString& reason);
    void attemptFailed(const QString& reason);
    void scheduleReconnect();
    void reconnect();
    void resubscribe();

    struct LaterDelete {
        void operator()(QObject* object) const;
    };

    Settings settings_;
    std::shared_ptr<mosquitto> handle_;
    std::unique_ptr<QSocketNotifier, LaterDelete> readNotifier_;
    std::unique_ptr<QSocketNotifier, LaterDelete> writeNotifier_;
    QTimer housekeeping_;
    QTimer connectTimeout_;
    QTimer reconnectTimer_;
    State state_ = State::Disconnected;
    // Whether the connection was up since the last `connectToBroker`: only then do drops
    // reconnect by themselves.
    bool wasUp_ = false;
    int reconnectDelayMs_ = 0;
    // Inside `readAvailable`, which writes what the message handlers publish once they are done.
    bool reading_ = false;
    // The last error line the library logged, for the failure report.
    QString lastLibraryError_;
    std::map<QByteArray, int> subscriptions_;
};

} // namespace halvoro
