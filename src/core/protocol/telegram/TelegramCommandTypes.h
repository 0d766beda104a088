#pragma once

#include <cstdint>

namespace halvoro {

// The kinds of item telegrams. A board reads a telegram's opcode ("com") by the item it
// addresses, so several kinds share one code.
enum class TelegramCommandTypes {
    UPDATE_SETTINGS,          // 1
    UPDATE_OUTPUT,            // 2
    UPDATE_PROTECTION,        // 3
    SEND_IR_KEY_CODE_TEST,    // 3
    SET_KEY,                  // 5
    SEND_IR_KEY_CODE_COMMAND, // 5
    SEND_IR_KEY_CODE_STORE,   // 6
    FULL_STATE_REQUEST,       // 7
    UPDATE_OUTPUT_WITH_DELAY, // 10
    UPDATE_OUTPUT_WITH_TIMER, // 11
    SET_SENSOR,               // 13
    UPDATE_COLOR,             // 15
};

// The opcode a telegram of this kind carries as "com".
std::int64_t telegramCom(TelegramCommandTypes kind);

} // namespace halvoro
