#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Opens (learn 1) or closes (0) an alarm panel's learning of a new remote.
class SECURITY_ENABLE_LEARN : public TelegramCommand {
public:
    SECURITY_ENABLE_LEARN(std::int64_t itemId, std::int64_t learn)
        : TelegramCommand(itemId, TelegramCommandTypes::ENABLE_LEARN, BeforeCom{{{"learn", learn}}},
                          {{"sensor", 0}}) {}
};

} // namespace halvoro
