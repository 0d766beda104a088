#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Sets an outlet's state, switching delay and protection. The opcode says which of them the
// call changes: the delay (10), else the protection (3), else only the state (2).
class OUTLET_UPDATE_OUTPUT : public TelegramCommand {
public:
    // `delay` in milliseconds; `delayGiven` and `protectedGiven` say whether the call set them.
    OUTLET_UPDATE_OUTPUT(std::int64_t itemId, std::int64_t st, std::int64_t delay, bool isProtected,
                         bool delayGiven = false, bool protectedGiven = false)
        : TelegramCommand(itemId, kindOf(delayGiven, protectedGiven),
                          {{"st", st}, {"delay", delay}, {"protected", isProtected ? 1 : 0}}) {}

private:
    static TelegramCommandTypes kindOf(bool delayGiven, bool protectedGiven) {
        if (delayGiven) return TelegramCommandTypes::UPDATE_OUTPUT_WITH_DELAY;
        return protectedGiven ? TelegramCommandTypes::UPDATE_PROTECTION
                              : TelegramCommandTypes::UPDATE_OUTPUT;
    }
};

} // namespace halvoro
