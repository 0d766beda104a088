#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

namespace halvoro {

// Asks a voltage protector for its readings.
class VOLTAGE_READ_REQUEST : public TelegramCommand {
public:
    explicit VOLTAGE_READ_REQUEST(std::int64_t itemId)
        : TelegramCommand(itemId, TelegramCommandTypes::VOLTAGE_READ_REQUEST) {}
};

} // namespace halvoro
