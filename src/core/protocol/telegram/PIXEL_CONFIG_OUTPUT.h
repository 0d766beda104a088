#pragma once

#include "core/protocol/telegram/ColorChannels.h"
#include "core/protocol/telegram/TelegramCommand.h"

#include <cstdint>
#include <string>

namespace halvoro {

// The settings that pixel strips and stair lights share. Defaults are a strip's own.
struct PixelConfig {
    // The motion sensor's mode, as the board numbers it.
    std::int64_t sensorState = 0;
    // Milliseconds between the pixel steps of an effect.
    std::int64_t stepDelay = 5;
    // Milliseconds the sensor keeps the strip on.
    std::int64_t timeout = 10000;
    // Milliseconds.
    std::int64_t deactiveTime = 0;
    // Brightness percentages while the sensor holds the strip on and after it releases it.
    std::int64_t onBr = 100;
    std::int64_t offBr = 0;
    // 32-bit ARGB, alpha in the top byte.
    std::uint32_t onColor = 0;
    std::uint32_t offColor = 0;
    // Built-in effect 0 to 19.
    std::int64_t effect = 0;
    // The current state, colour (alpha is not sent) and brightness.
    std::int64_t st = 0;
    ColorChannels color;
    std::int64_t br = 0;
};

// The stored programs a strip plays, by their ids; "" is none. Stair lights have none.
struct PixelPrograms {
    std::string defaultProgram;
    std::string startProgram;
    std::string endProgram;
    // Play the stored programs instead of the built-in effect.
    bool programMode = false;
};

// Configures a pixel strip or a stair light.
class PIXEL_CONFIG_OUTPUT : public TelegramCommand {
public:
    PIXEL_CONFIG_OUTPUT(std::int64_t itemId, const PixelConfig& config,
                        const PixelPrograms& programs = PixelPrograms());
};

} // namespace halvoro
