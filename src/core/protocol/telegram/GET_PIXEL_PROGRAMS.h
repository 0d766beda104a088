#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks a pixel strip for the list of its stored programs.
class GET_PIXEL_PROGRAMS : public TelegramCommand {
public:
    explicit GET_PIXEL_PROGRAMS(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::PIXEL_PROGRAMS_REQUEST) {}
};

} // namespace halvoro
