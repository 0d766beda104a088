#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets an output to `status` now and to `nextStatus` after `timer` milliseconds (a cooler's
// "Auto on", a door lock opened for a moment).
class WAC_UPDATE_OUTPUT_WITH_TIMER : public TelegramCommand {
public:
    WAC_UPDATE_OUTPUT_WITH_TIMER(std::int64_t itemId, std::int64_t status, std::int64_t nextStatus,
                                 std::int64_t timer)
        : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_OUTPUT_WITH_TIMER,
                          {{"status", status}, {"nextStatus", nextStatus}, {"timer", timer}}) {}
};

} // namespace halvoro
