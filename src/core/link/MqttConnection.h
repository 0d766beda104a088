#pragma once

#include "core/support/Json.h"
#include "core/support/MqttClient.h"

#include <QString>

#include <memory>
#include <string>

namespace halvoro {

// One broker a client connects to: where, under which name, with which credentials.
struct MqttBrokerEntry {
    QString address;
    quint16 port = 0;
    // Boards remember the name of the connection they last answered on.
    std::string name = "Pelmora";
    // Empty: connect without credentials.
    QString username;
    QString password;

    // An entry of the server settings' form {"address", "port", "name", "username",
    // "password"}; what is absent or null takes the default (the address and port those given).
    // Throws json::JsonReadError for a key of the wrong kind.
    static MqttBrokerEntry fromJson(const Json& entry, const QString& defaultHost,
                                    quint16 defaultPort);
};

// One broker connection of the transport: its entry and the client of its current attempt.
// Every connection attempt gets a fresh client under a new identifier.
class MqttConnection {
public:
    MqttConnection(MqttBrokerEntry entry, QString trustStore)
        : entry_(std::move(entry)), trustStore_(std::move(trustStore)) {}

    const MqttBrokerEntry& entry() const { return entry_; }
    const std::string& name() const { return entry_.name; }
    // Null before the first attempt.
    MqttClient* client() const { return client_.get(); }
    bool isConnected() const { return client_ && client_->state() == MqttClient::State::Connected; }

    // Drops any previous client and makes one for a new attempt, under a new random
    // identifier, with the transport's will message and keep-alive.
    MqttClient& freshClient();
    // Ends the current client's connection and lets go of the client.
    void disconnect();

private:
    MqttBrokerEntry entry_;
    QString trustStore_;
    std::unique_ptr<MqttClient> client_;
};

} // namespace halvoro
