#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

#include <string>
#include <vector>

namespace halvoro {

// Arms (status 1) or disarms (0) an alarm panel and sets its settings.
class SECURITY_SET : public TelegramCommand {
public:
    // One zone: the sensor item that guards it and whether it is armed with it.
    struct Zone {
        std::int64_t id = 0;
        std::int64_t status = 0;
    };
    // The panel's settings as the panel keeps them; the panel item holds its own in this form.
    struct Settings {
        // Seconds before arming takes effect.
        std::int64_t enableDelay = 0;
        // Seconds after which the siren stops; 0 never.
        std::int64_t alarmOff = 0;
        // Reported by the board and sent back unchanged.
        std::int64_t guardTime = 0;
        bool alarm = false;
        std::int64_t delayCounter = 0;
        // File name of the voice the panel plays; "" for none.
        std::string voice;
    };

    SECURITY_SET(std::int64_t itemId, std::int64_t status, const Settings& settings,
                 const std::vector<Zone>& zones);
};

} // namespace halvoro
