#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Switches an on/off output (switched light, audio power, fan).
class SWC_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `st` 1 on, 0 off.
    SWC_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT, {{"st", st}}) {}
};

} // namespace halvoro
