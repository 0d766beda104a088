#pragma once

#include "core/protocol/telegram/ColorChannels.h"
#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// A touch key's options.
struct TouchKeyOptions {
    // Milliseconds.
    std::int64_t lockTimeout = 600000;
    ColorChannels onColor;
    ColorChannels offColor;
    ColorChannels logoColor;
    // Night brightness of the keys and of the logo, in percent.
    std::int64_t keyBrightness = 0;
    std::int64_t logoBrightness = 0;
};

// Sets a touch key's options; every option goes, `config` names the one that changed.
class TOUCH_KEY_UPDATE_OPTIONS : public TelegramCommand {
public:
    // `config`: the number of the change's SendOptionsType (0 all, 1 on colour, 2 off colour,
    // 3 logo colour, 4 key brightness, 5 logo brightness). `all`: the options apply to every
    // touch key of the panel.
    TOUCH_KEY_UPDATE_OPTIONS(std::int64_t itemId, std::int64_t config,
                             const TouchKeyOptions& options, bool all = false);
};

} // namespace halvoro
