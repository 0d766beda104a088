#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Deletes one schedule of a switched light by its name.
class ITEM_DELETE_SCHEDULE : public TelegramCommand {
public:
    ITEM_DELETE_SCHEDULE(std::int64_t itemId, std::string name)
        : TelegramCommand(itemId, TelegramCommandTypes::DELETE_SCHEDULE,
                          BeforeCom{{{"name", std::move(name)}}}) {}
};

} // namespace halvoro
