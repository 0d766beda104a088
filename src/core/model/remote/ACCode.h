#pragma once

#include "core/model/remote/ACButton.h"
#include "core/support/Json.h"

#include <cstdint>
#include <vector>

namespace halvoro {

// The codes learned from an air conditioner's own remote, addressed by the state they set.
struct ACCode {
    using Code = std::vector<std::int64_t>;

    // Index 0 switches off, index 1 on.
    std::vector<Code> power;
    // Index i sets 16 + i °C in `mode` and `fan`; a finished learning has 17.
    std::vector<Code> temp;
    std::vector<ACButton> buttons;
    // `ACMode` and `ACFan` indexes of the learned temperature codes.
    std::int64_t mode = 0;
    std::int64_t fan = 0;

    // Absent or null keys take their defaults; throws json::JsonReadError for a mistyped value
    // (a code that is not a list of integers, a button that is not an object).
    static ACCode fromJson(const Json& json);
    // {"power", "temp", "buttons", "mode", "fan"}.
    Json toJson() const;

    // The codes that switch off and on, that set temperature `t` in `mode` and `fan`, and the
    // first extra button numbered `n`; null when none was learned.
    const Code* offCode() const { return at(power, 0); }
    const Code* onCode() const { return at(power, 1); }
    const Code* tempCode(std::int64_t t) const;
    const ACButton* button(std::int64_t n) const;

    friend bool operator==(const ACCode&, const ACCode&) = default;

private:
    static const Code* at(const std::vector<Code>& codes, std::int64_t index);
};

} // namespace halvoro
