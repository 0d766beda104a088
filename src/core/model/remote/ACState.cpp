/*
 * Turns an air conditioner's state into a record name and back. A name joins swing, mode letter,
 * fan letter and temperature with "_", so heat at fan speed 2 and 24 degrees with swing is
 * "t_h_2_24". Decoding splits the name and looks the letters up through the same functions that
 * wrote them, so the two directions share one set of letters.
 */
#include "core/model/remote/ACState.h"

#include "core/support/DecimalText.h"
#include "core/support/JsonCodec.h"

#include <array>
#include <cstddef>
#include <vector>

namespace halvoro {

namespace {

constexpr std::string_view kNameSeparator = "_";

std::vector<std::string_view> splitName(std::string_view name) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = name.find(kNameSeparator);
        // Without a further separator this takes the whole rest, so even an empty name gives one
        // part.
        parts.push_back(name.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        name.remove_prefix(at + kNameSeparator.size());
    }
}

// The first value of `Enum` (of `count` values) whose letter is `letter`.
template <typename Enum, std::size_t count>
std::optional<Enum> byLetter(std::string_view letter, std::string_view (*letterOf)(Enum)) {
    // Casting the index relies on the enum's values running from 0 without gaps.
    for (std::size_t index = 0; index < count; ++index) {
        const auto value = static_cast<Enum>(index);
        if (letterOf(value) == letter) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::string acCodeName(const ACState& state) {
    std::string name = state.swing ? "t" : "f";
    for (const std::string_view part : {acModeShortCode(state.mode), acFanShortCode(state.fan)}) {
        name += kNameSeparator;
        name += part;
    }
    name += kNameSeparator;
    name += std::to_string(state.temperature);
    return name;
}

std::optional<ACState> decodeACCodeName(std::string_view name) {
    const std::vector<std::string_view> parts = splitName(name);
    // Parts beyond the fourth are ignored: "f_c_a_16_x" decodes like "f_c_a_16".
    if (parts.size() < 4) {
        return std::nullopt;
    }
    const auto mode = byLetter<ACMode, kACModeCount>(parts[1], &acModeShortCode);
    const auto fan = byLetter<ACFan, kACFanCount>(parts[2], &acFanShortCode);
    // Qualified: another file of the target has a number reader of that name of its own.
    const auto temperature = halvoro::parseDecimal(parts[3]);
    if (!mode || !fan || !temperature) {
        return std::nullopt;
    }
    // Any first part other than "t" means no swing, and the temperature is not checked against 16
    // to 32 here.
    return ACState{parts[0] == "t", *mode, *fan, *temperature};
}

std::optional<ACState> decodeButtonName(const Json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto name = record.find("name");
    if (name == record.end() || !name->is_string()) {
        return std::nullopt;
    }
    // Borrows the record's own text instead of copying it; get_ref needs the string check above.
    return decodeACCodeName(name->get_ref<const std::string&>());
}

} // namespace halvoro
