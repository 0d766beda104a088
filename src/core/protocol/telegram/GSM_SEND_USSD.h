#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Dials a USSD code on a GSM module.
class GSM_SEND_USSD : public TelegramCommand {
public:
    // `cancel`: one of the dialog's fixed quick codes (sent as 1), not a code the user typed (0).
    GSM_SEND_USSD(std::int64_t itemId, std::string ussd, bool cancel)
        : TelegramCommand(itemId, TelegramCommandTypes::SEND_USSD,
                          {{"ussd", std::move(ussd)}, {"cancel", cancel ? 1 : 0}}) {}
};

} // namespace halvoro
