#pragma once

#include "core/link/ConnectionMode.h"

#include <memory>
#include <optional>

namespace halvoro {

class Command;
class Communication;
class KnxDevice;
class LocalUDP;

// The one door through which commands reach boards: it picks the transport (local UDP or the
// broker) per command, and while a building records a scene it keeps that building's item
// telegrams in the scene instead of sending them. Sending never reports a failure to the
// caller: routing and transports log and drop.
class CommunicationManager {
public:
    // The application's router: UDP on the configured ports (not listening until
    // `initReceiver`), and a broker slot that drops until the broker link is set.
    CommunicationManager();
    // Routes through the given transports.
    CommunicationManager(std::unique_ptr<Communication> local, std::unique_ptr<Communication> mqtt);
    virtual ~CommunicationManager();
    CommunicationManager(const CommunicationManager&) = delete;
    CommunicationManager& operator=(const CommunicationManager&) = delete;

    // Routes one command to one board by `forcedTo` (none: by the board's link) and returns at
    // once. Only an error while recording a scene reaches the caller.
    virtual void send(const Command& command, KnxDevice* device,
                      std::optional<ConnectionMode> forcedTo = std::nullopt);

    // Starts the UDP receiver (nothing when the local transport is a stand-in).
    void initReceiver();

    Communication& localTransport() const { return *local_; }
    Communication& mqttTransport() const { return *mqtt_; }
    // The UDP transport; null when the local transport is a stand-in.
    LocalUDP* localUDP() const;
    // Puts the broker link in place.
    void setMqttTransport(std::unique_ptr<Communication> transport);

private:
    // Hands the packets of an item telegram to the scene its building records; false when the
    // command is to be sent.
    static bool recordedInScene(const Command& command, KnxDevice& device);

    std::unique_ptr<Communication> local_;
    std::unique_ptr<Communication> mqtt_;
};

// The application's router; null until the board link is started (commands are then dropped).
CommunicationManager* communicationManager();
void setCommunicationManager(CommunicationManager* manager);

} // namespace halvoro
