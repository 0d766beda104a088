#pragma once

#include "core/model/item/Color.h"

#include <array>
#include <cstdint>

namespace halvoro {

// An RGB light's colour list: twelve slots, of which the first `count` make the sequence of
// the multiple-colour mode, and the time between two colours.
struct RgbColors {
    static constexpr std::size_t slotCount = 12;

    // "cn": how many slots, from slot 0, the sequence uses.
    std::int64_t count = 1;
    // "swt": milliseconds between two colours of the sequence.
    std::int64_t colorChangeTimeMs = 1000;
    // Slots reset to opaque black.
    std::array<Color, slotCount> colors = filled(colors::black);

private:
    static constexpr std::array<Color, slotCount> filled(Color color) {
        std::array<Color, slotCount> slots{};
        slots.fill(color);
        return slots;
    }
};

} // namespace halvoro
