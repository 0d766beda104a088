#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks for one schedule of a switched light by its name.
class ITEM_SCHEDULE : public TelegramCommand {
public:
    ITEM_SCHEDULE(std::int64_t itemId, std::string name)
        : TelegramCommand(itemId, TelegramCommandTypes::SCHEDULE_REQUEST,
                          BeforeCom{{{"name", std::move(name)}}}) {}
};

} // namespace halvoro
