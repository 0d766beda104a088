#pragma once

#include "core/protocol/telegram/TelegramCommand.h"
#include "core/protocol/telegram/VoltageLimit.h"

namespace halvoro {

// Sets a voltage protector's high limit.
class SET_HIGH_VOLTAGE : public TelegramCommand {
public:
    // `volt`: volts above the nominal voltage.
    SET_HIGH_VOLTAGE(std::int64_t itemId, std::int64_t volt)
        : TelegramCommand(itemId, TelegramCommandTypes::SET_HIGH_VOLTAGE, {{"volt", volt}}) {}

    // From the limit itself: 250 V is sent as 30.
    static SET_HIGH_VOLTAGE forLimit(std::int64_t itemId, std::int64_t limit) {
        return {itemId, voltsFromNominal(limit)};
    }
};

} // namespace halvoro
