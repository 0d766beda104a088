#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Deletes one of a pixel strip's stored programs.
class DELETE_PIXEL_PROGRAM : public TelegramCommand {
public:
    DELETE_PIXEL_PROGRAM(std::int64_t itemId, std::string pId)
        : TelegramCommand(itemId, TelegramCommandTypes::DELETE_PIXEL_PROGRAM,
                          BeforeCom{{{"pId", std::move(pId)}}}) {}
};

} // namespace halvoro
