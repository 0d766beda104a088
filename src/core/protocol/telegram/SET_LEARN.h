#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Starts or stops a universal remote's learning of a key code.
class SET_LEARN : public TelegramCommand {
public:
    // `type`: the remote kind, 1 IR, 2 RF, 3 both.
    SET_LEARN(std::int64_t itemId, std::int64_t type, std::int64_t code, bool enable,
              bool deepLearn)
        : TelegramCommand(
              itemId, TelegramCommandTypes::SET_LEARN,
              {{"type", type}, {"code", code}, {"enable", enable}, {"deepLearn", deepLearn}}) {}
};

} // namespace halvoro
