#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/items/pixel/LightEffect.h"
#include "core/protocol/telegram/PIXEL_CONFIG_OUTPUT.h"

#include <optional>
#include <string_view>
#include <tuple>

namespace halvoro {

// The settings a strip's or stair light's dialog changes; each one left out goes as the light
// has it.
struct StripConfigChange {
    // Milliseconds ("deactiveTime").
    std::optional<std::int64_t> deactive{};
    std::optional<LightEffect> effect{};
    std::optional<std::int64_t> offBr{};
    std::optional<Color> offColor{};
    std::optional<std::int64_t> onBr{};
    std::optional<Color> onColor{};
    std::optional<std::int64_t> sensorState{};
    std::optional<std::int64_t> stepDelay{};
    // Raised to `minTimeoutMs` when chosen below it.
    std::optional<std::int64_t> timeout{};
};

// What a strip's or stair light's output telegram changes; each one left out goes as the light
// has it.
struct StripOutputChange {
    std::optional<std::int64_t> st = std::nullopt;
    std::optional<std::int64_t> br = std::nullopt;
    std::optional<Color> color = std::nullopt;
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
    // The shortest time-out a user may choose: a light that went out at once would be no use.
    static constexpr std::int64_t minTimeoutMs = 1000;
    LightEffect effect = LightEffect::effect1;
    // How many built-in effects the board offers, 0 to 20.
    std::int64_t effectsCount = 0;

    // PIXEL_UPDATE_OUTPUT {"id", "com": 2, "st", "br", "r", "g", "b"} with `change` over the
    // light's output; a brightness or colour given switches it on ("st" 1). The light keeps its
    // own output until the board reports the new one.
    void sendOnOffCommand(const StripOutputChange& change = {}) const;
    // The tile's tap: on from off, off from any other state.
    void onClick() const { sendOnOffCommand({.st = st == 0 ? 1 : 0}); }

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
    // The fields the light shows, to tell whether a report changed any.
    auto shownState() const {
        return std::tuple(st, br, color, sensorState, onBr, offBr, deactiveTime, onColor, offColor,
                          stepDelay, timeout, effect, effectsCount);
    }
    // Applies the board's "reset", "st", the colour ("r", "g", "b", read only when "g" is
    // there), "sensorState", "br", "on_br", "off_br", "deactiveTime", "on_color", "off_color"
    // (32-bit ARGB), "stepDelay" and "timeout". Throws json::JsonReadError at the first mistyped
    // key, the keys before it applied.
    void applyOutputReport(const Json& json);
    // Applies "effect" (0 to 19, else ignored) and "effectsCount" (ignored when no integer).
    void applyEffectReport(const Json& json);
    // The keys of the two above.
    static constexpr std::string_view reportKeys[] = {
        "reset",     "st",      "g",        "sensorState", "br",
        "on_br",     "off_br",  "on_color", "off_color",   "deactiveTime",
        "stepDelay", "timeout", "effect",   "effectsCount"};
};

} // namespace halvoro
