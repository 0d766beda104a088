#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks the board for every state value of the item.
class FULL_STATE_REQUEST : public TelegramCommand {
public:
    explicit FULL_STATE_REQUEST(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::FULL_STATE_REQUEST) {}
};

} // namespace halvoro
