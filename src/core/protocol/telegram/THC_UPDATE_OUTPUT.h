/*
 * Turns a controller's settings into a settings telegram, all of them in one go.
 */
#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Configures a temperature/humidity controller: the controlled range and its hysteresis.
class THC_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `isEnable` goes as the integer 1 or 0, not as JSON true/false, while the range and tolerance
    // stay reals: 21.5 is sent unrounded.
    THC_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, bool isEnable, double minValue,
                      double maxValue, double tolerance)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_SETTINGS,
                          {{"st", st},
                           {"isEnable", isEnable ? 1 : 0},
                           {"minValue", minValue},
                           {"maxValue", maxValue},
                           {"tolerance", tolerance}}) {}
};

} // namespace halvoro
