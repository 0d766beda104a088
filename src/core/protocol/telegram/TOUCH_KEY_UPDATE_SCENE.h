#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Assigns a scene to a touch key's short press.
class TOUCH_KEY_UPDATE_SCENE : public TelegramCommand {
public:
    // `key`: the key's number on its panel.
    TOUCH_KEY_UPDATE_SCENE(std::int64_t itemId, std::int64_t key, std::int64_t scene)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_SCENE,
                          {{"key", key}, {"scene", scene}}) {}
};

} // namespace halvoro
