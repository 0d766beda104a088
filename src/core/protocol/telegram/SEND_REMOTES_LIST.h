#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

#include <string>
#include <vector>

namespace halvoro {

// Tells a universal remote which remote records of the building belong to it.
class SEND_REMOTES_LIST : public TelegramCommand {
public:
    // The records' ids as text, in the building's order.
    SEND_REMOTES_LIST(std::int64_t itemId, const std::vector<std::string>& remoteIds);
};

} // namespace halvoro
