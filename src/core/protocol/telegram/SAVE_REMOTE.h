#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Stores a learned remote on an alarm panel with the key codes that arm and disarm it.
class SAVE_REMOTE : public TelegramCommand {
public:
    SAVE_REMOTE(std::int64_t itemId, std::int64_t code, std::string name, std::int64_t enableKey,
                std::int64_t disableKey)
        : TelegramCommand(itemId, TelegramCommandTypes::SAVE_REMOTE,
                          {{"code", code},
                           {"name", std::move(name)},
                           {"enableKey", enableKey},
                           {"disableKey", disableKey}}) {}
};

} // namespace halvoro
