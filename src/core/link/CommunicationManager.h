#pragma once

#include "core/link/ConnectionMode.h"

#include <optional>

namespace halvoro {

class Command;
class KnxDevice;

// Routes every command to a board over the local link or the broker. Sending never reports a
// failure to the caller: transports log and drop.
class CommunicationManager {
public:
    virtual ~CommunicationManager() = default;
    virtual void send(const Command& command, KnxDevice* device,
                      std::optional<ConnectionMode> forcedTo = std::nullopt) = 0;
};

// The application's router; null until the board link is started (commands are then dropped).
CommunicationManager* communicationManager();
void setCommunicationManager(CommunicationManager* manager);

} // namespace halvoro
