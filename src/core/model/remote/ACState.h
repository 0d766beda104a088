#pragma once

#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"
#include "core/support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The temperatures an air conditioner's codes cover, in whole degrees.
inline constexpr std::int64_t kACMinTemperature = 16;
inline constexpr std::int64_t kACMaxTemperature = 32;

// The state of an air conditioner that one code sets.
struct ACState {
    bool swing = false;
    ACMode mode = ACMode::automatic;
    ACFan fan = ACFan::automatic;
    std::int64_t temperature = kACMinTemperature;

    friend bool operator==(const ACState&, const ACState&) = default;
};

// The name that the IR brand database gives the code of `state`: swing ("t" or "f"), the mode's
// and the fan's letters and the temperature, joined by "_", as "f_c_a_16".
std::string acCodeName(const ACState& state);
// The state named by `name`; parts after the fourth are ignored. None for fewer than four parts,
// a letter of no mode or fan, or a temperature that is no decimal integer.
std::optional<ACState> decodeACCodeName(std::string_view name);
// The state that a brand-database button record's "name" names; none as above, or when the
// record has no text "name".
std::optional<ACState> decodeButtonName(const Json& record);

} // namespace halvoro
