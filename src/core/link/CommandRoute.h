#pragma once

#include "core/model/board/ConnectionMode.h"
#include "core/protocol/CommandTypesFwd.h"

#include <optional>

namespace halvoro {

// The transport that carries a command.
enum class CommandRoute { LocalUdp, Mqtt, Nothing };

// The choice of transport by the caller's forced mode (none counts as NotConnected), the
// board's link, whether its address is the broadcast address, and the command. A board the
// broadcast address stands for is reached over UDP only by the messages every board answers to
// that address.
CommandRoute chooseRoute(std::optional<ConnectionMode> forcedTo, ConnectionMode boardMode,
                         bool atBroadcastAddress, CommandTypes type);

} // namespace halvoro
