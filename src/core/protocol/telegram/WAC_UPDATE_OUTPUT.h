#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets an evaporative cooler's state, fan speed and pump.
class WAC_UPDATE_OUTPUT : public TelegramCommand {
public:
    WAC_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t speed, std::int64_t pump)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT,
                          {{"st", st}, {"speed", speed}, {"pump", pump}}) {}
};

} // namespace halvoro
