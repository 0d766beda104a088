#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Switches, dims and tunes a tunable-white light.
class NEWLIGHT_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `br` a percentage 0 to 100, `temp` the colour temperature step 0 to 200.
    NEWLIGHT_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t br, std::int64_t temp)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT,
                          {{"st", st}, {"br", br}, {"temp", temp}}) {}
};

} // namespace halvoro
