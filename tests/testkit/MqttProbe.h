#pragma once

#include "testkit/MqttCredentials.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace halvoro::test {

// A test-side MQTT client over TLS, with certificate and host name verification on, that keeps
// every message it receives. libmosquitto's own thread runs the connection; the waits poll and
// run the Qt event loop in between, so Qt-side code under test keeps going.
class MqttProbe {
public:
    struct Options {
        QString host;
        quint16 port = 0;
        // The only CA trusted.
        QString caFile;
        std::optional<MqttCredentials> credentials;
        // Empty: a random "probe-..." id.
        QString clientId;
    };

    struct Message {
        QString topic;
        QByteArray payload;
        int qos = 0;
        bool retained = false;

        friend bool operator==(const Message&, const Message&) = default;
        friend void PrintTo(const Message& message, std::ostream* out) {
            *out << message.topic.toStdString() << " qos " << message.qos
                 << (message.retained ? " retained " : " ")
                 << message.payload.toHex().toStdString();
        }
    };

    explicit MqttProbe(Options options);
    ~MqttProbe();
    MqttProbe(const MqttProbe&) = delete;
    MqttProbe& operator=(const MqttProbe&) = delete;

    // Every wait below ends as soon as its answer comes, and gives up only where a hang would
    // (testkit/EventLoopWait.h's hangDeadlineMs()).

    // Connects and waits for the broker's CONNACK: false, with error(), when the connection, the
    // TLS handshake or the broker refuses, or nothing answers.
    bool connect();
    // Subscribes and waits until the broker granted every filter.
    bool subscribe(const QStringList& filters, int qos = 0);
    // Publishes and waits until the message left (QoS 0) or the broker acknowledged it.
    bool publish(const QString& topic, const QByteArray& payload, int qos = 0, bool retain = false);

    // From then on every message received is published again on `topic` at once, from
    // libmosquitto's thread: a bare echo peer. Call before `connect`.
    void echoTo(const QString& topic) { echoTopic_ = topic.toUtf8(); }
    // Publishes at QoS 0 and returns at once, without waiting for anything (for timing).
    bool send(const QString& topic, const QByteArray& payload);
    // How many messages arrived in all; cheap enough to poll.
    std::size_t received() const { return received_.load(); }

    const QString& clientId() const { return clientId_; }
    QString error() const;
    // The messages received so far, in order.
    std::vector<Message> messages() const;
    // Polls until `count` messages arrived in all, or `done` holds for those received.
    bool waitFor(std::size_t count) const;
    bool waitFor(const std::function<bool(const std::vector<Message>&)>& done) const;

private:
    enum class Connection { Pending, Connected, Failed };

    static void onConnect(mosquitto*, void* self, int code);
    static void onDisconnect(mosquitto*, void* self, int code);
    static void onSubscribe(mosquitto*, void* self, int id, int count, const int* granted);
    static void onPublish(mosquitto*, void* self, int id);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    // Sets up TLS and the account and opens the TCP connection: a libmosquitto error code.
    int openConnection();
    Connection connectionState() const;
    // Waits for the request `id` to be answered: true when the broker granted it.
    bool waitForAnswer(int id);
    void fail(const QString& reason);
    void stopLoop();

    Options options_;
    QString clientId_;
    mosquitto* client_ = nullptr;
    bool looping_ = false;

    // Shared with libmosquitto's thread.
    mutable std::mutex mutex_;
    Connection connection_ = Connection::Pending;
    QString error_;
    QStringList libraryErrors_;
    std::map<int, bool> answers_;
    std::vector<Message> messages_;
    std::atomic<std::size_t> received_ = 0;
    QByteArray echoTopic_;
};

} // namespace halvoro::test
