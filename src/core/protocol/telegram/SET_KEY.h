#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Binds a wall key item to a light or fan.
class SET_KEY : public TelegramCommand {
public:
    // `keyId` is the key item's id; 0 removes the binding.
    SET_KEY(std::int64_t itemId, std::int64_t keyId)
        : TelegramCommand(itemId, TelegramCommandTypes::SET_KEY, {{"keyId", keyId}}) {}
};

} // namespace halvoro
