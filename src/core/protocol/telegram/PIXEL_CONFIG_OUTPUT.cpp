/*
 * Gathers a strip's or stair light's settings and program choices into a single settings telegram
 * with opcode 1, which the base class holds until toJson() writes it.
 */
#include "core/protocol/telegram/PIXEL_CONFIG_OUTPUT.h"

namespace halvoro {

// Every key goes out on each call, so a setting left unfilled is sent as its struct default, such
// as timeout 10000. The unsigned colours widen without a sign: 0xFF000000 goes as 4278190080.
PIXEL_CONFIG_OUTPUT::PIXEL_CONFIG_OUTPUT(std::int64_t itemId, const PixelConfig& config,
                                         const PixelPrograms& programs)
    : TelegramCommand(itemId, TelegramCommandTypes::UPDATE_SETTINGS,
                      {{"sensorState", config.sensorState},
                       {"stepDelay", config.stepDelay},
                       {"timeout", config.timeout},
                       {"deactiveTime", config.deactiveTime},
                       {"on_br", config.onBr},
                       {"off_br", config.offBr},
                       {"on_color", config.onColor},
                       {"off_color", config.offColor},
                       {"defaultProgram", programs.defaultProgram},
                       {"startProgram", programs.startProgram},
                       {"endProgram", programs.endProgram},
                       {"programMode", programs.programMode},
                       {"effect", config.effect},
                       {"st", config.st},
                       {"r", config.color.r},
                       {"g", config.color.g},
                       {"b", config.color.b},
                       {"br", config.br}}) {}

} // namespace halvoro
