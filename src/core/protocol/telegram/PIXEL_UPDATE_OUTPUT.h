#pragma once

#include "core/protocol/telegram/ColorChannels.h"
#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Switches, dims and colours a pixel strip or a stair light.
class PIXEL_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `br` is a percentage 0 to 100; alpha is not sent.
    PIXEL_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t br,
                        const ColorChannels& color)
        : TelegramCommand(
              itemId, TelegramCommandTypes::UPDATE_OUTPUT,
              {{"st", st}, {"br", br}, {"r", color.r}, {"g", color.g}, {"b", color.b}}) {}
};

} // namespace halvoro
