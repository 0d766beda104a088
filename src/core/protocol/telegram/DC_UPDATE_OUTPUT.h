#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Switches and dims a dimmer.
class DC_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `br` is a percentage 0 to 100.
    DC_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t br)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT, {{"st", st}, {"br", br}}) {}
};

} // namespace halvoro
