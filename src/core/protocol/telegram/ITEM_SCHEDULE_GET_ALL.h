#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks for every schedule a switched light keeps on its board.
class ITEM_SCHEDULE_GET_ALL : public TelegramCommand {
public:
    explicit ITEM_SCHEDULE_GET_ALL(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::ALL_SCHEDULES_REQUEST) {}
};

} // namespace halvoro
