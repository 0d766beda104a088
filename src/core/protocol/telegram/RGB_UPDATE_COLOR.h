#pragma once

#include "core/protocol/telegram/ColorChannels.h"
#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Stores a colour in one slot of an RGB light's colour list.
class RGB_UPDATE_COLOR : public TelegramCommand {
public:
    // `index` is the 0-based slot, `cn` the light's current number of colours; alpha is not sent.
    RGB_UPDATE_COLOR(std::int64_t itemId, std::int64_t index, const ColorChannels& color,
                     std::int64_t cn)
        : TelegramCommand(
              itemId, TelegramCommandTypes::UPDATE_COLOR,
              {{"index", index}, {"r", color.r}, {"g", color.g}, {"b", color.b}, {"cn", cn}}) {}
};

} // namespace halvoro
