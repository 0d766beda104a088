#pragma once

#include <cstdint>

namespace halvoro {

// The kinds of item telegrams. A board reads a telegram's opcode ("com") by the item it
// addresses, so several kinds share one code.
enum class TelegramCommandTypes {
    UPDATE_SETTINGS,          // 1
    REMOTE_STATE_REQUEST,     // 1: an air-conditioner remote's state
    UPDATE_OUTPUT,            // 2
    GSM_CONFIG,               // 2
    UPDATE_SCENE,             // 2: a touch key's short press
    UPDATE_PROTECTION,        // 3
    SEND_IR_KEY_CODE_TEST,    // 3
    SET_HIGH_VOLTAGE,         // 3
    SET_LEARN,                // 4
    SECURITY_SET,             // 4
    GSM_INFO_REQUEST,         // 4
    PIXEL_PROGRAMS_REQUEST,   // 4
    UPDATE_LONG_SCENE,        // 4: a touch key's long press
    SET_LOW_VOLTAGE,          // 4
    SET_KEY,                  // 5
    SEND_IR_KEY_CODE_COMMAND, // 5
    SEND_USSD,                // 5
    LOCK_KEYS,                // 5: a touch-key panel's key locks
    SEND_IR_KEY_CODE_STORE,   // 6
    FULL_STATE_REQUEST,       // 7
    SEND_REMOTES_LIST,        // 8
    UPDATE_OUTPUT_WITH_DELAY, // 10
    UPDATE_OUTPUT_WITH_TIMER, // 11
    SET_SENSOR,               // 13
    SAVE_REMOTE,              // 13: on an alarm panel
    GET_REMOTES,              // 14
    UPDATE_COLOR,             // 15
    DELETE_REMOTE,            // 15
    VOLTAGE_READ_REQUEST,     // 17
    ENABLE_LEARN,             // 21: an alarm panel's remote learning
    PLAY_PIXEL_PROGRAM,       // 22
    DELETE_PIXEL_PROGRAM,     // 23
    SCHEDULE_REQUEST,         // 26
    SAVE_SCHEDULE,            // 27
    DELETE_SCHEDULE,          // 28
    ALL_SCHEDULES_REQUEST,    // 29
};

// The opcode a telegram of this kind carries as "com".
std::int64_t telegramCom(TelegramCommandTypes kind);
// Whether a telegram of this kind only asks the board for what it holds (states, lists,
// schedules) and changes nothing there.
bool telegramOnlyAsks(TelegramCommandTypes kind);

} // namespace halvoro
