#include "core/link/CommandRoute.h"

#include "core/protocol/CommandTypes.h"

namespace halvoro {
namespace {

bool answersAtBroadcast(CommandTypes type) {
    return type == CommandTypes::COMM_SYS_GET_INFO || type == CommandTypes::COMM_SYS_LOGIN;
}

// Over UDP when the board has an address of its own or the message suits the broadcast
// address; else `otherwise`.
CommandRoute localUnless(bool atBroadcastAddress, bool suitsBroadcast, CommandRoute otherwise) {
    return !atBroadcastAddress || suitsBroadcast ? CommandRoute::LocalUdp : otherwise;
}

} // namespace

CommandRoute chooseRoute(std::optional<ConnectionMode> forcedTo, ConnectionMode boardMode,
                         bool atBroadcastAddress, CommandTypes type) {
    const ConnectionMode forced = forcedTo.value_or(ConnectionMode::NotConnected);
    const bool byBoard =
        forced == ConnectionMode::NotConnected || forced == ConnectionMode::Blocked;
    // A board search reaches the broadcast address only when the caller forces the local link.
    const bool suitsBroadcast =
        answersAtBroadcast(type) || (!byBoard && type == CommandTypes::COMM_SEARCH_BOARD);
    switch (byBoard ? boardMode : forced) {
    case ConnectionMode::Local:
        return localUnless(atBroadcastAddress, suitsBroadcast, CommandRoute::Nothing);
    case ConnectionMode::Internet:
        return CommandRoute::Mqtt;
    case ConnectionMode::Wire:
        return CommandRoute::Nothing;
    case ConnectionMode::NotConnected:
    case ConnectionMode::Blocked:
        break;
    }
    return localUnless(atBroadcastAddress, suitsBroadcast, CommandRoute::Mqtt);
}

} // namespace halvoro
