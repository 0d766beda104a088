#include "core/protocol/telegram/TelegramCommandTypes.h"

namespace halvoro {

std::int64_t telegramCom(TelegramCommandTypes kind) {
    switch (kind) {
    case TelegramCommandTypes::UPDATE_SETTINGS:
        return 1;
    case TelegramCommandTypes::UPDATE_OUTPUT:
        return 2;
    case TelegramCommandTypes::UPDATE_PROTECTION:
        return 3;
    case TelegramCommandTypes::SEND_IR_KEY_CODE_TEST:
        return 3;
    case TelegramCommandTypes::SET_KEY:
        return 5;
    case TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND:
        return 5;
    case TelegramCommandTypes::SEND_IR_KEY_CODE_STORE:
        return 6;
    case TelegramCommandTypes::FULL_STATE_REQUEST:
        return 7;
    case TelegramCommandTypes::UPDATE_OUTPUT_WITH_DELAY:
        return 10;
    case TelegramCommandTypes::UPDATE_OUTPUT_WITH_TIMER:
        return 11;
    case TelegramCommandTypes::SET_SENSOR:
        return 13;
    case TelegramCommandTypes::UPDATE_COLOR:
        return 15;
    }
    return 0;
}

} // namespace halvoro
