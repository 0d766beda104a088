#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/items/pixel/LightEffect.h"
#include "core/protocol/telegram/PIXEL_CONFIG_OUTPUT.h"

#include <optional>

namespace halvoro {

// The settings a strip's or stair light's dialog changes; each one left out goes as the light
// has it.
struct StripConfigChange {
    // Milliseconds ("deactiveTime").
    std::optional<std::int64_t> deactive;
    std::optional<LightEffect> effect;
    std::optional<std::int64_t> offBr;
    std::optional<Color> offColor;
    std::optional<std::int64_t> onBr;
    std::optional<Color> onColor;
    std::optional<std::int64_t> sensorState;
    std::optional<std::int64_t> stepDelay;
    std::optional<std::int64_t> timeout;
};

// What pixel strips and stair lights share: the output state, the presence-driven settings and
// the built-in effect, all as the board last reported them.
class StripLight : public Item {
public:
    // Output state: 0 off, any other value on.
    std::int64_t st = 0;
    // Brightness in percent.
    std::int64_t br = 100;
    Color color = colors::white;
    // Presence-sensor control: 1 on.
    std::int64_t sensorState = 0;
    // Brightness in percent while presence is and is not sensed ("on_br", "off_br").
    std::int64_t onBr = 100;
    std::int64_t offBr = 0;
    // Milliseconds.
    std::int64_t deactiveTime = 0;
    // Colours while presence is and is not sensed ("on_color", "off_color").
    Color onColor = colors::white;
    Color offColor = colors::black;
    // Milliseconds between steps of the sweep.
    std::int64_t stepDelay = 5;
    // Milliseconds the light stays on after presence.
    std::int64_t timeout = 10000;
    LightEffect effect = LightEffect::effect1;
    // How many built-in effects the board offers, 0 to 20.
    std::int64_t effectsCount = 0;

protected:
    explicit StripLight(ItemRecord item);
    // The board database form of the options' output records: one {"id", "dId", "ps", "pc",
    // "b"} per record of `devices`, values copied. Throws for a record that is not an object.
    static Json devicesDbForm(const Json& devices);
    // The options' "type" when present, else null.
    const Json* typeOption() const;
    // Sends PIXEL_CONFIG_OUTPUT: the light's settings with `change` over them, its output state
    // and `programs`. The light keeps its own settings until the board reports the new ones.
    void sendConfigOutput(const StripConfigChange& change, const PixelPrograms& programs) const;
};

} // namespace halvoro
