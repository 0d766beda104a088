#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Links a presence sensor to a light or fan.
class SET_SENSOR : public TelegramCommand {
public:
    // `sen` is the item's sensor record as its JSON object.
    SET_SENSOR(std::int64_t itemId, const Json& sen)
        : TelegramCommand(itemId, TelegramCommandTypes::SET_SENSOR, {{"sen", JsonValue(sen)}}) {}
};

} // namespace halvoro
