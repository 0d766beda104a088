#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Drives a curtain or a door.
class DOOR_UPDATE_OUTPUT : public TelegramCommand {
public:
    static constexpr std::int64_t kClose = 1;
    static constexpr std::int64_t kOpen = 2;
    static constexpr std::int64_t kStop = 3;

    // `state` is kClose, kOpen or kStop.
    DOOR_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t state)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT, {{"state", state}}) {}
};

} // namespace halvoro
