#pragma once

#include "core/model/item/ShowInRegion.h"
#include "core/model/items/pixel/StripLight.h"
#include "core/model/items/stair/StairEffect.h"
#include "core/model/items/stair/StairType.h"

#include <optional>
#include <span>
#include <string_view>

namespace halvoro {

// What a stair light's output telegram changes.
using StairOutputChange = StripOutputChange;

// A stair light: a strip of outputs along a staircase with a presence sensor at each end.
class Stair : public StripLight, public ShowInRegion {
public:
    // Reads the type from the options; throws for a type that names no kind.
    explicit Stair(ItemRecord item);

    StairType type = StairType::dim;

    // {"start", "end", "type", "on", "count", "color_sequence" ("rgb" when missing),
    // "devices" ([] when missing)}; throws without options or for a "devices" that is not a
    // list.
    void writeOptions(JsonWriter& out) override;

    // The light's settings with the given ones over them; a stair light plays no stored
    // programs.
    void sendConfigOutputCommand(const StripConfigChange& change = {}) const {
        sendConfigOutput(change, PixelPrograms());
    }
    // Applies the board's "reset", "st", the colour ("r", "g", "b", read only when "g" is
    // there), "sensorState", "br", "on_br", "off_br", "deactiveTime", "on_color", "off_color"
    // (32-bit ARGB), "stepDelay", "timeout", then "effect" (0 to 19, else ignored) and
    // "effectsCount" (ignored when no integer), and redraws when anything shown changed. A
    // message with "users" is no state of the light. Throws json::JsonReadError at the first
    // mistyped key before "effect": the keys before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
};

} // namespace halvoro
