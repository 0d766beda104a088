/*
 * Reads broker entries from the settings and manages the client behind each connection. A new
 * attempt first drops the old client, then builds another from the stored entry, so a client is
 * never reused.
 */
#include "core/link/MqttConnection.h"

#include "core/support/JsonRead.h"

#include <QUuid>

namespace halvoro {

MqttBrokerEntry MqttBrokerEntry::fromJson(const Json& entry, const QString& defaultHost,
                                          quint16 defaultPort) {
    MqttBrokerEntry broker;
    broker.address = QString::fromStdString(json::text(entry, "address"));
    // An address given as empty text counts as absent and takes the default too.
    if (broker.address.isEmpty()) broker.address = defaultHost;
    broker.port = quint16(json::integer(entry, "port", defaultPort));
    broker.name = json::text(entry, "name", broker.name);
    broker.username = QString::fromStdString(json::text(entry, "username"));
    broker.password = QString::fromStdString(json::text(entry, "password"));
    return broker;
}

// The reference holds only until the next freshClient or disconnect, which lets go of this client.
MqttClient& MqttConnection::freshClient() {
    disconnect();
    MqttClient::Settings settings;
    settings.host = entry_.address;
    settings.port = entry_.port;
    settings.username = entry_.username;
    settings.password = entry_.password;
    settings.trustStore = trustStore_;
    settings.clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    settings.keepAliveSeconds = 120;
    settings.connectTimeoutMs = 5000;
    settings.willTopic = "willtopic";
    settings.willMessage = "My Will message";
    client_ = std::make_unique<MqttClient>(std::move(settings));
    return *client_;
}

void MqttConnection::disconnect() {
    // After a disconnect the pointer is null, so a second call does nothing and isConnected
    // answers false.
    if (!client_) return;
    client_->disconnectFromBroker();
    // It may be the client whose signal runs now: deleted once control is back in the loop.
    client_.release()->deleteLater();
}

} // namespace halvoro
