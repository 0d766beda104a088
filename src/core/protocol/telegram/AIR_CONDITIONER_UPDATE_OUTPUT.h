#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets an air conditioner, fan coil, multi-speed fan or thermostatic controller. Every value is
// sent; the opcode says whether the call switches it (2) or only changes its settings (1).
class AIR_CONDITIONER_UPDATE_OUTPUT : public TelegramCommand {
public:
    AIR_CONDITIONER_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t mode,
                                  std::int64_t speed, std::int64_t minTemp, std::int64_t maxTemp,
                                  std::int64_t autoMode, std::int64_t valveMode, bool stGiven)
        : TelegramCommand(itemId,
                          stGiven ? TelegramCommandTypes::UPDATE_OUTPUT
                                  : TelegramCommandTypes::UPDATE_SETTINGS,
                          {{"st", st},
                           {"mode", mode},
                           {"speed", speed},
                           {"minTemp", minTemp},
                           {"maxTemp", maxTemp},
                           {"auto", autoMode},
                           {"valveMode", valveMode}}) {}
};

} // namespace halvoro
