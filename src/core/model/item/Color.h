#pragma once

#include <cstdint>

namespace halvoro {

// A colour as items keep it and boards speak it: four 8-bit channels. The core has no GUI types;
// views turn it into their own colour class.
struct Color {
    std::uint8_t a = 255;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // From one 32-bit ARGB value (alpha in the top byte), the form some board keys carry.
    static constexpr Color fromArgb(std::uint32_t argb) {
        return {static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
                static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
    }
    // An opaque colour from three channel values; each keeps its low 8 bits (boards may send
    // more, and 300 then reads as 44).
    static constexpr Color opaque(std::int64_t red, std::int64_t green, std::int64_t blue) {
        return {255, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue)};
    }
    constexpr std::uint32_t argb() const {
        return std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 |
               std::uint32_t{b};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// The named colours of log charts, tiles and cards (the Material palette the screens use).
namespace colors {
inline constexpr Color white = Color::fromArgb(0xFFFFFFFF);
inline constexpr Color black = Color::fromArgb(0xFF000000);
inline constexpr Color red = Color::fromArgb(0xFFF44336);
inline constexpr Color green = Color::fromArgb(0xFF4CAF50);
inline constexpr Color blue = Color::fromArgb(0xFF2196F3);
inline constexpr Color indigo = Color::fromArgb(0xFF3F51B5);
inline constexpr Color orange = Color::fromArgb(0xFFFF9800);
inline constexpr Color yellow = Color::fromArgb(0xFFFFEB3B);
inline constexpr Color amber = Color::fromArgb(0xFFFFC107);
inline constexpr Color grey = Color::fromArgb(0xFF9E9E9E);
} // namespace colors

} // namespace halvoro
