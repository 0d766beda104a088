/*
 * Maps each telegram kind to the opcode it carries and tells requests from commands. Both answers
 * come from the kind, because the mapping can't be reversed: several kinds share an opcode.
 * TelegramCommand uses the first when it is constructed and the second when it builds its carrier.
 */
#include "core/protocol/telegram/TelegramCommandTypes.h"

namespace halvoro {

std::int64_t telegramCom(TelegramCommandTypes kind) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind that lacks a case.
    switch (kind) {
    case TelegramCommandTypes::UPDATE_SETTINGS:
    case TelegramCommandTypes::REMOTE_STATE_REQUEST:
        return 1;
    case TelegramCommandTypes::UPDATE_OUTPUT:
    case TelegramCommandTypes::GSM_CONFIG:
    case TelegramCommandTypes::UPDATE_SCENE:
        return 2;
    case TelegramCommandTypes::UPDATE_PROTECTION:
    case TelegramCommandTypes::SEND_IR_KEY_CODE_TEST:
    case TelegramCommandTypes::SET_HIGH_VOLTAGE:
        return 3;
    case TelegramCommandTypes::SET_LEARN:
    case TelegramCommandTypes::SECURITY_SET:
    case TelegramCommandTypes::GSM_INFO_REQUEST:
    case TelegramCommandTypes::PIXEL_PROGRAMS_REQUEST:
    case TelegramCommandTypes::UPDATE_LONG_SCENE:
    case TelegramCommandTypes::SET_LOW_VOLTAGE:
        return 4;
    case TelegramCommandTypes::SET_KEY:
    case TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND:
    case TelegramCommandTypes::SEND_USSD:
    case TelegramCommandTypes::LOCK_KEYS:
        return 5;
    case TelegramCommandTypes::SEND_IR_KEY_CODE_STORE:
        return 6;
    case TelegramCommandTypes::FULL_STATE_REQUEST:
        return 7;
    case TelegramCommandTypes::SEND_REMOTES_LIST:
        return 8;
    case TelegramCommandTypes::UPDATE_OUTPUT_WITH_DELAY:
        return 10;
    case TelegramCommandTypes::UPDATE_OUTPUT_WITH_TIMER:
        return 11;
    // 13 links a presence sensor on a light or fan but stores a remote on an alarm panel; the
    // addressed item decides which.
    case TelegramCommandTypes::SET_SENSOR:
    case TelegramCommandTypes::SAVE_REMOTE:
        return 13;
    case TelegramCommandTypes::GET_REMOTES:
        return 14;
    case TelegramCommandTypes::UPDATE_COLOR:
    case TelegramCommandTypes::DELETE_REMOTE:
        return 15;
    case TelegramCommandTypes::VOLTAGE_READ_REQUEST:
        return 17;
    case TelegramCommandTypes::ENABLE_LEARN:
        return 21;
    case TelegramCommandTypes::PLAY_PIXEL_PROGRAM:
        return 22;
    case TelegramCommandTypes::DELETE_PIXEL_PROGRAM:
        return 23;
    case TelegramCommandTypes::SCHEDULE_REQUEST:
        return 26;
    case TelegramCommandTypes::SAVE_SCHEDULE:
        return 27;
    case TelegramCommandTypes::DELETE_SCHEDULE:
        return 28;
    case TelegramCommandTypes::ALL_SCHEDULES_REQUEST:
        return 29;
    }
    // Reached only by a value outside the enumerators listed above, such as one cast from an
    // integer.
    return 0;
}

bool telegramOnlyAsks(TelegramCommandTypes kind) {
    switch (kind) {
    case TelegramCommandTypes::REMOTE_STATE_REQUEST:
    case TelegramCommandTypes::GSM_INFO_REQUEST:
    case TelegramCommandTypes::PIXEL_PROGRAMS_REQUEST:
    case TelegramCommandTypes::FULL_STATE_REQUEST:
    case TelegramCommandTypes::GET_REMOTES:
    case TelegramCommandTypes::VOLTAGE_READ_REQUEST:
    case TelegramCommandTypes::SCHEDULE_REQUEST:
    case TelegramCommandTypes::ALL_SCHEDULES_REQUEST:
        return true;
    // A kind not listed counts as changing something, so a new request kind must be added above
    // for its carrier to be marked as only asking.
    default:
        return false;
    }
}

} // namespace halvoro
