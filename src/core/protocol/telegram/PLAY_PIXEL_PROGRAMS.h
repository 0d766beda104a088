#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Plays one of a pixel strip's stored programs.
class PLAY_PIXEL_PROGRAMS : public TelegramCommand {
public:
    PLAY_PIXEL_PROGRAMS(std::int64_t itemId, std::string pId)
        : TelegramCommand(itemId, TelegramCommandTypes::PLAY_PIXEL_PROGRAM,
                          BeforeCom{{{"pId", std::move(pId)}}}) {}
};

} // namespace halvoro
