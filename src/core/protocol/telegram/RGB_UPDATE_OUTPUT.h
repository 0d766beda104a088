#pragma once

#include "core/protocol/telegram/ColorChannels.h"
#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets an RGB light's state, colour and colour list playback.
class RGB_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `multiColor`: the light plays its colour list (sent as "mode" 2) rather than showing one
    // colour (1). `swt` is the list's colour change time in milliseconds, `cn` its number of
    // colours.
    RGB_UPDATE_OUTPUT(std::int64_t itemId, const ColorChannels& color, bool multiColor,
                      std::int64_t st, std::int64_t swt, std::int64_t cn)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT,
                          {{"a", color.a},
                           {"r", color.r},
                           {"g", color.g},
                           {"b", color.b},
                           {"mode", multiColor ? 2 : 1},
                           {"st", st},
                           {"swt", swt},
                           {"cn", cn}}) {}
};

} // namespace halvoro
