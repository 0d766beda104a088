// The broker transport's connections: made from the server settings, connected over TLS, their
// topics subscribed.
#include "core/link/MQTTServer.h"

#include "core/link/LinkContext.h"
#include "core/link/MqttTopics.h"
#include "core/model/session/ServerSettings.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonRead.h"

#include <QFileInfo>

#include <algorithm>

namespace halvoro {
namespace {

// `what` is filled in last, so percent signs in an error text are not taken for placeholders.
void logBroker(const MqttConnection& connection, const QString& what) {
    AppLogger::i(QStringLiteral("MQTT %1 (%2:%3): %4")
                     .arg(QString::fromStdString(connection.name()), connection.entry().address)
                     .arg(connection.entry().port)
                     .arg(what));
}

// The value of `key` in `part` of the settings, or null.
Json settingOf(const Json& settings, const char* part, const char* key) {
    // A missing section throws, which makes the whole entry unusable, while a missing key inside a
    // section yields null and is left to the entry's reader.
    const Json* section = json::find(settings, part);
    if (!section || !section->is_object()) throw json::JsonReadError(std::string("no ") + part);
    const Json* value = json::find(*section, key);
    return value ? *value : Json();
}

} // namespace

MQTTServer::MQTTServer(const LinkContext& link, const ServerSettings& settings,
                       BoardMessageRouter& messages, QObject* parent)
    : QObject(parent), link_(link), settings_(settings), messages_(messages), sender_(link),
      packetHandler_(link), ftp_(*this, link) {}

MQTTServer::~MQTTServer() = default;

// Drops the present connections, rebuilds them from the settings and starts one attempt for each.
// A call during a running initialisation only adds its callback to that run. `done` reports that
// the attempts have ended, not that one succeeded.
void MQTTServer::initialize(std::function<void()> done) {
    if (done) waiting_.push_back(std::move(done));
    if (initializing_) return;
    initializing_ = true;
    for (const auto& connection : connections_)
        connection->disconnect();
    fillWithServerSettings();
    // Counted from one so that an attempt that ends at once cannot end the whole run early.
    attemptsRunning_ = 1;
    // With one connection the count goes from 1 to 2; the closing `attemptEnded` lowers it to 1,
    // and the outcome of the attempt lowers it to 0.
    for (const auto& connection : connections_) {
        if (connection->isConnected()) continue;
        ++attemptsRunning_;
        connect(*connection);
    }
    attemptEnded();
}

void MQTTServer::attemptEnded() {
    if (--attemptsRunning_ > 0) return;
    // The flag is cleared and the list emptied before the callbacks run, so that a callback may
    // call `initialize` again and start a new run with a list of its own.
    initializing_ = false;
    const std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& done : waiting)
        done();
}

void MQTTServer::fillWithServerSettings() {
    const Json* settings = settings_.json();
    // Without settings the existing connections are kept and are tried again by `initialize`.
    if (!settings) return;
    // Cleared before the settings are read: if they prove unusable, no connection is left, and the
    // initialisation ends without an attempt.
    connections_.clear();
    try {
        const Json entry = {{"address", settingOf(*settings, "mqtt", "url")},
                            {"wsaddress", settingOf(*settings, "wss", "url")},
                            {"port", settingOf(*settings, "mqtt", "port")},
                            {"wsport", settingOf(*settings, "wss", "port")},
                            {"name", "Halvoro"},
                            {"username", settingOf(*settings, "mqtt", "username")},
                            {"password", settingOf(*settings, "mqtt", "password")}};
        connections_.push_back(std::make_unique<MqttConnection>(
            MqttBrokerEntry::fromJson(entry, link_.settings.mqttHost,
                                      quint16(link_.settings.mqttPort)),
            link_.settings.trustStorePath));
    } catch (const std::exception& error) {
        AppLogger::i(QStringLiteral("MQTT: server settings unusable: %1").arg(error.what()));
    }
}

void MQTTServer::connect(MqttConnection& connection) {
    if (!QFileInfo(link_.settings.trustStorePath).isReadable()) {
        logBroker(connection, QStringLiteral("trust store %1 unreadable, not connecting")
                                  .arg(link_.settings.trustStorePath));
        // Ends the attempt while `initialize` is still looping, the case its extra count is there
        // for.
        return attemptEnded();
    }
    MqttClient& client = connection.freshClient();
    // This attempt is still counted in the running initialisation until it ends, once.
    auto pending = std::make_shared<bool>(true);
    // Both outcome handlers share `pending`, so whichever comes first ends the attempt and later
    // signals are only logged. The captured reference survives growth of `connections_`, because
    // the vector holds pointers.
    QObject::connect(&client, &MqttClient::connected, this, [this, &connection, pending] {
        logBroker(connection, QStringLiteral("connected"));
        if (!*pending) return; // a reconnection: the client subscribed again by itself
        *pending = false;
        // Done before the attempt ends, so that callbacks released by `attemptEnded` run after the
        // topics were subscribed.
        connected(connection);
        attemptEnded();
    });
    QObject::connect(&client, &MqttClient::connectionFailed, this,
                     [this, &connection, pending](const QString& reason) {
                         logBroker(connection, QStringLiteral("cannot connect: %1").arg(reason));
                         if (!*pending) return;
                         *pending = false;
                         attemptEnded();
                     });
    QObject::connect(&client, &MqttClient::messageReceived, this,
                     [this, &connection](const QByteArray& topic, const QByteArray& payload) {
                         handleMessages(topic.toStdString(), payload, connection);
                     });
    // Comes last, since an outcome signalled before the handlers are attached would be lost and
    // the initialisation would never finish.
    client.connectToBroker();
}

void MQTTServer::connected(MqttConnection& connection) {
    unsubscribe(connection);
    subscribe(connection);
    // Emitted even when a subscription failed, as `subscribe` only logs that.
    Q_EMIT brokerConnected();
}

void MQTTServer::subscribe(MqttConnection& connection) {
    MqttClient* client = connection.client();
    if (!client) return;
    // The session's topics come first, then those added by `subscribeTo`, read afresh for each new
    // connection.
    std::vector<std::string> topics = MqttTopics::of(link_.auth);
    topics.insert(topics.end(), extraTopics_.begin(), extraTopics_.end());
    for (const std::string& topic : topics) {
        const QByteArray name = QByteArray::fromStdString(topic);
        client->unsubscribe(name);
        QString why;
        if (!client->subscribe(name, 0, &why)) {
            logBroker(connection, QStringLiteral("subscribing %1 failed: %2")
                                      .arg(QString::fromStdString(topic), why));
            // One refusal ends the loop: if the second of five topics fails, the third to fifth
            // are not subscribed.
            return;
        }
    }
}

// Covers the session's topics only; `extraTopics_` are dropped one by one in `subscribe`.
void MQTTServer::unsubscribe(MqttConnection& connection) {
    if (MqttClient* client = connection.client())
        for (const std::string& topic : MqttTopics::of(link_.auth))
            client->unsubscribe(QByteArray::fromStdString(topic));
}

void MQTTServer::subscribeTo(const std::string& topic) {
    // Kept, so that a connection made or rebuilt later hears it too.
    if (std::find(extraTopics_.begin(), extraTopics_.end(), topic) == extraTopics_.end())
        extraTopics_.push_back(topic);
    // May run before any connection exists: the topic then waits in `extraTopics_` until
    // `subscribe` reads it.
    for (const auto& connection : connections_)
        if (MqttClient* client = connection->client())
            client->subscribe(QByteArray::fromStdString(topic), 0);
}

void MQTTServer::unsubscribeFrom(const std::string& topic) {
    // Removed from the list first, or the next connection would subscribe it again.
    std::erase(extraTopics_, topic);
    for (const auto& connection : connections_)
        if (MqttClient* client = connection->client())
            client->unsubscribe(QByteArray::fromStdString(topic));
}

void MQTTServer::stopListening() {
    for (const auto& connection : connections_)
        connection->disconnect();
    // The attempts of a running initialisation end with their clients: it ends too.
    if (initializing_) {
        // However many attempts were open, say 3, the count is set to 1 so that this single call
        // reaches 0 and releases the waiting callbacks.
        attemptsRunning_ = 1;
        attemptEnded();
    }
}

} // namespace halvoro
