#pragma once

#include "core/model/board/CommandRouter.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoro {

class BoardSessions;
class Command;
class Communication;
class KnxDevice;
class LocalUDP;
class MQTTServer;

// The one door through which commands reach boards: it picks the transport (local UDP or the
// broker) per command. Sending never reports a failure to the caller: routing and transports log
// and drop.
class CommunicationManager : public CommandRouter {
public:
    // Routes by the boards' `sessions` through the given transports. A transport not in place
    // yet (null) drops what is routed to it, logged.
    CommunicationManager(const BoardSessions& sessions, std::unique_ptr<Communication> local,
                         std::unique_ptr<Communication> mqtt);
    ~CommunicationManager() override;
    CommunicationManager(const CommunicationManager&) = delete;
    CommunicationManager& operator=(const CommunicationManager&) = delete;

    // Routes one command to one board by `forcedTo` (none: by the board's link) and returns at
    // once.
    void send(const Command& command, KnxDevice* device,
              std::optional<ConnectionMode> forcedTo = std::nullopt) override;

    // Starts the UDP receiver (nothing when the local transport is a stand-in).
    void initReceiver();

    // (Re)initialises the broker transport (`MQTTServer::initialize`); `done` runs when that has
    // ended, at once without a broker transport.
    void prepareMqtt(std::function<void()> done = {});

    // The UDP transport; null when the local transport is a stand-in or not in place.
    LocalUDP* localUDP() const;
    // The broker transport; null when it is a stand-in or not in place.
    MQTTServer* mqttServer() const;
    // Put a transport in place. The local one comes after the parts that handle what it
    // receives, which themselves send through this router.
    void setLocalTransport(std::unique_ptr<Communication> transport);
    void setMqttTransport(std::unique_ptr<Communication> transport);

private:
    // Hands the command to `transport`, or logs and drops it without one.
    static void carry(Communication* transport, const Command& command, KnxDevice& device);

    const BoardSessions& sessions_;
    std::unique_ptr<Communication> local_;
    std::unique_ptr<Communication> mqtt_;
};

} // namespace halvoro
