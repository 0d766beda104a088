#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Stores a schedule of a switched light on its board, replacing the one of the same name.
class ITEM_SAVE_SCHEDULE : public TelegramCommand {
public:
    // `first` and `next` are the schedule's steps as their JSON objects; `next` goes even when
    // `hasNext` is false, as the board keeps both.
    ITEM_SAVE_SCHEDULE(std::int64_t itemId, std::string name, bool isOn, const Json& first,
                       const Json& next, std::int64_t days, bool hasNext)
        : TelegramCommand(itemId, TelegramCommandTypes::SAVE_SCHEDULE,
                          {{"name", std::move(name)},
                           {"isOn", isOn},
                           {"first", JsonValue(first)},
                           {"next", JsonValue(next)},
                           {"days", days},
                           {"hasNext", hasNext}}) {}
};

} // namespace halvoro
