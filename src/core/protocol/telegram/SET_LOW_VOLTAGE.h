#pragma once

#include "core/protocol/telegram/TelegramCommand.h"
#include "core/protocol/telegram/VoltageLimit.h"

namespace halvoro {

// Sets a voltage protector's low limit.
class SET_LOW_VOLTAGE : public TelegramCommand {
public:
    // `volt`: volts below the nominal voltage.
    SET_LOW_VOLTAGE(std::int64_t itemId, std::int64_t volt)
        : TelegramCommand(itemId, TelegramCommandTypes::SET_LOW_VOLTAGE, {{"volt", volt}}) {}

    // From the limit itself: 190 V is sent as 30.
    static SET_LOW_VOLTAGE forLimit(std::int64_t itemId, std::int64_t limit) {
        return {itemId, voltsFromNominal(limit)};
    }
};

} // namespace halvoro
