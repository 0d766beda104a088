#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks a GSM module for its state.
class GET_GSM_INFO : public TelegramCommand {
public:
    explicit GET_GSM_INFO(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::GSM_INFO_REQUEST) {}
};

} // namespace halvoro
