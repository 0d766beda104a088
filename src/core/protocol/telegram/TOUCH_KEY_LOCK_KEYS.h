#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

#include <vector>

namespace halvoro {

// Locks keys of a touch-key panel for a while: the listed keys are locked, every other one is
// not.
class TOUCH_KEY_LOCK_KEYS : public TelegramCommand {
public:
    // `lockedKeys`: key numbers (1 to 8) in the order given; `lockTimeout` in milliseconds.
    TOUCH_KEY_LOCK_KEYS(std::int64_t itemId, const std::vector<std::int64_t>& lockedKeys,
                        std::int64_t lockTimeout);
};

} // namespace halvoro
