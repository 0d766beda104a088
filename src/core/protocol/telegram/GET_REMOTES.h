#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks an alarm panel for its list of learned remotes.
class GET_REMOTES : public TelegramCommand {
public:
    explicit GET_REMOTES(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::GET_REMOTES) {}
};

} // namespace halvoro
