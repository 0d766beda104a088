#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Lets a GSM module use mobile internet, or not.
class SEND_GSM_CONFIG : public TelegramCommand {
public:
    SEND_GSM_CONFIG(std::int64_t itemId, bool enableInternet)
        : TelegramCommand(itemId, TelegramCommandTypes::GSM_CONFIG,
                          BeforeCom{{{"enableInternet", enableInternet}}}) {}
};

} // namespace halvoro
