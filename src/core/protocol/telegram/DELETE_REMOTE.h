#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Removes a learned remote from an alarm panel; the panel finds it by all three codes.
class DELETE_REMOTE : public TelegramCommand {
public:
    DELETE_REMOTE(std::int64_t itemId, std::int64_t code, std::int64_t enableKey,
                  std::int64_t disableKey)
        : TelegramCommand(itemId, TelegramCommandTypes::DELETE_REMOTE,
                          {{"code", code}, {"enableKey", enableKey}, {"disableKey", disableKey}}) {}
};

} // namespace halvoro
