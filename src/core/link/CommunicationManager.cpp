/*
 * Sends each command down one of two transports it owns, local UDP or the broker. For each
 * command, send looks up the board's session, turns it into a link mode and a broadcast flag, lets
 * chooseRoute decide and hands the command to the chosen transport through carry. Either transport
 * may be null or be exchanged later, so the accessors and carry check what is in place at each
 * call.
 */
#include "core/link/CommunicationManager.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommandRoute.h"
#include "core/link/LocalUDP.h"
#include "core/link/MQTTServer.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/Command.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
CommunicationManager::CommunicationManager(const BoardSessions& sessions,
                                           std::unique_ptr<Communication> local,
                                           std::unique_ptr<Communication> mqtt)
    : sessions_(sessions), local_(std::move(local)), mqtt_(std::move(mqtt)) {}

// Defined here because the header only forward-declares Communication, and unique_ptr needs the
// complete type to delete it.
CommunicationManager::~CommunicationManager() = default;

void CommunicationManager::send(const Command& command, KnxDevice* device,
                                std::optional<ConnectionMode> forcedTo) {
    if (!device) {
        AppLogger::d(QStringLiteral("%1 dropped: no board")
                         .arg(QLatin1String(commandTypeName(command.commandType()))));
        return;
    }
    // The try also covers the transport's own send, which carry calls inside it, so a
    // std::exception thrown there ends as a log line and does not reach the caller.
    try {
        // A board without a session yet is not connected and has no address.
        const BoardSession* session = sessions_.find(*device);
        // Without a session the mode is NotConnected and the broadcast flag is false, for which
        // chooseRoute picks local UDP unless the caller forces another mode.
        const ConnectionMode mode =
            session ? session->connectionMode() : ConnectionMode::NotConnected;
        const bool atBroadcastAddress =
            session && !session->address().isNull() &&
            session->address().isEqual(QHostAddress(QHostAddress::Broadcast));
        switch (chooseRoute(forcedTo, mode, atBroadcastAddress, command.commandType())) {
        case CommandRoute::LocalUdp:
            return carry(local_.get(), command, *device);
        case CommandRoute::Mqtt:
            return carry(mqtt_.get(), command, *device);
        case CommandRoute::Nothing:
            AppLogger::t(QStringLiteral("%1 to board %2 not sent: no route")
                             .arg(QLatin1String(commandTypeName(command.commandType())))
                             .arg(device->id));
            return;
        }
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("routing failed: %1").arg(error.what()));
    }
}

void CommunicationManager::carry(Communication* transport, const Command& command,
                                 KnxDevice& device) {
    // A route can be chosen while its transport is still null; the command is then dropped, not
    // queued for later.
    if (transport) return transport->send(command, device);
    AppLogger::d(QStringLiteral("%1 to board %2 dropped: no transport in place")
                     .arg(QLatin1String(commandTypeName(command.commandType())))
                     .arg(device.id));
}

void CommunicationManager::initReceiver() {
    if (LocalUDP* udp = localUDP()) udp->initReceiver();
}

// The cast gives null both for an empty slot and for a transport of another class, so callers need
// a single check.
LocalUDP* CommunicationManager::localUDP() const {
    return dynamic_cast<LocalUDP*>(local_.get());
}

MQTTServer* CommunicationManager::mqttServer() const {
    return dynamic_cast<MQTTServer*>(mqtt_.get());
}

// `done` is moved into initialize or run here, never both.
void CommunicationManager::prepareMqtt(std::function<void()> done) {
    if (MQTTServer* mqtt = mqttServer()) return mqtt->initialize(std::move(done));
    if (done) done();
}

// The assignment destroys the transport that was in place, so a pointer taken earlier from
// localUDP must not be used afterwards.
void CommunicationManager::setLocalTransport(std::unique_ptr<Communication> transport) {
    local_ = std::move(transport);
}

void CommunicationManager::setMqttTransport(std::unique_ptr<Communication> transport) {
    mqtt_ = std::move(transport);
}

} // namespace halvoro
