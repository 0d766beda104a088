#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Assigns a scene to a touch key's long press.
class TOUCH_KEY_UPDATE_LONG_SCENE : public TelegramCommand {
public:
    TOUCH_KEY_UPDATE_LONG_SCENE(std::int64_t itemId, std::int64_t key, std::int64_t scene)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_LONG_SCENE,
                          {{"key", key}, {"scene", scene}}) {}
};

} // namespace halvoro
