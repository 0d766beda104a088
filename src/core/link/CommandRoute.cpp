#include "core/link/CommandRoute.h"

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
    switch (forcedTo.value_or(ConnectionMode::NotConnected)) {
    case ConnectionMode::Local:
        return localUnless(atBroadcastAddress,
                           answersAtBroadcast(type) || type == CommandTypes::COMM_SEARCH_BOARD,
                           CommandRoute::Nothing);
    case ConnectionMode::Internet:
        return CommandRoute::Mqtt;
    case ConnectionMode::Wire:
        return CommandRoute::Nothing;
    case ConnectionMode::NotConnected:
    case ConnectionMode::Blocked:
        break;
    }
    switch (boardMode) {
    case ConnectionMode::Local:
        return localUnless(atBroadcastAddress, answersAtBroadcast(type), CommandRoute::Nothing);
    case ConnectionMode::Internet:
        return CommandRoute::Mqtt;
    case ConnectionMode::Wire:
        return CommandRoute::Nothing;
    case ConnectionMode::NotConnected:
    case ConnectionMode::Blocked:
        break;
    }
    return localUnless(atBroadcastAddress, answersAtBroadcast(type), CommandRoute::Mqtt);
}

} // namespace halvoro
