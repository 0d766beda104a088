#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks a universal remote for the state of the air conditioner that one of its remotes drives.
class UR_STATE_REQUEST : public TelegramCommand {
public:
    UR_STATE_REQUEST(std::int64_t itemId, std::int64_t remoteId)
        : TelegramCommand(itemId, TelegramCommandTypes::REMOTE_STATE_REQUEST,
                          {{"remoteId", remoteId}}) {}
};

} // namespace halvoro
