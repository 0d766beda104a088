/*
 * Looks up an air conditioner brand's codes by button name and finds which settings can be reached
 * from a given one. The name made from a state is the key to its record, so a state can be chosen
 * only if a record bears that name. The stepping methods change one setting of a copied state and
 * test whether the result exists; codeFor then reads the numbers to send.
 */
#include "core/model/remote/ACBrandCodes.h"

#include "core/support/JsonCodec.h"

#include <cstddef>
#include <limits>
#include <string>

namespace halvoro {

namespace {

// A record that is no object, or whose name is missing or not a text, matches nothing and is
// passed over without an error.
bool isNamed(const Json& record, std::string_view name) {
    if (!record.is_object()) {
        return false;
    }
    const auto found = record.find("name");
    return found != record.end() && found->is_string() &&
           found->get_ref<const std::string&>() == name;
}

// The next index after `from` among `count`, wrapping, tried `tries` times; the first for which
// `has` holds.
template <typename Enum, typename Has>
std::optional<Enum> nextWrapping(Enum from, std::size_t count, std::size_t tries, Has has) {
    auto index = static_cast<std::size_t>(from);
    // `tries` decides whether the start itself is offered. With 4 values from index 3, three tries
    // test 0, 1 and 2; a fourth comes back to 3.
    for (std::size_t tried = 0; tried < tries; ++tried) {
        index = (index + 1) % count;
        if (has(static_cast<Enum>(index))) {
            return static_cast<Enum>(index);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ACBrandCodes::Code> ACBrandCodes::readCode(const Json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto data = record.find("data");
    if (data == record.end() || !data->is_string()) {
        return std::nullopt;
    }
    // The data is a bare list of numbers, so brackets make it parseable: "1,-2" becomes [1,-2].
    // Empty data gives an empty code, not a missing one.
    const Json list = parseJsonOrDiscarded("[" + data->get_ref<const std::string&>() + "]");
    if (!list.is_array()) {
        return std::nullopt;
    }
    Code code;
    code.reserve(list.size());
    for (const Json& element : list) {
        // A fraction or text among the elements rejects the whole code. So does an unsigned number
        // above the signed 64-bit maximum, which would otherwise change its value in the
        // conversion below.
        if (!element.is_number_integer() ||
            (element.is_number_unsigned() &&
             element.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            return std::nullopt;
        }
        code.push_back(element.get<std::int64_t>());
    }
    return code;
}

// The first of several records with the same name wins. The pointer leads into `records_` and
// holds only as long as that list is unchanged.
const Json* ACBrandCodes::find(std::string_view name) const {
    for (const Json& record : records_) {
        if (isNamed(record, name)) {
            return &record;
        }
    }
    return nullptr;
}

const Json* ACBrandCodes::find(const ACState& state) const {
    return find(acCodeName(state));
}

std::optional<ACState> ACBrandCodes::openingState() const {
    for (const Json& record : records_) {
        if (!isNamed(record, kPowerName)) {
            // Only the first record not named as the power button is decoded; later ones are not
            // tried.
            return decodeButtonName(record);
        }
    }
    return std::nullopt;
}

std::optional<ACBrandCodes::Code> ACBrandCodes::codeFor(const ACState& state, bool off) const {
    const Json* record = off ? find(kPowerName) : nullptr;
    // A brand without a power record gets the code of the state itself, even for off. A power
    // record with unreadable data does not fall back and gives none.
    if (record == nullptr) {
        record = find(state);
    }
    return record == nullptr ? std::nullopt : readCode(*record);
}

std::optional<std::int64_t> ACBrandCodes::temperatureAbove(const ACState& state) const {
    return nearestTemperature(state, 1);
}

std::optional<std::int64_t> ACBrandCodes::temperatureBelow(const ACState& state) const {
    return nearestTemperature(state, -1);
}

std::optional<std::int64_t> ACBrandCodes::nearestTemperature(const ACState& state, int step) const {
    ACState tried = state;
    // Gaps are stepped over: going up from 24 with no code for 25 but one for 26 gives 26. `step`
    // must not be 0, or the loop could run forever.
    for (tried.temperature = state.temperature + step;
         tried.temperature >= kACMinTemperature && tried.temperature <= kACMaxTemperature;
         tried.temperature += step) {
        if (exists(tried)) {
            return tried.temperature;
        }
    }
    return std::nullopt;
}

std::optional<ACMode> ACBrandCodes::nextMode(const ACState& state) const {
    // With as many tries as modes, the current mode is tested last, so it is returned when no
    // other mode has a code.
    return nextWrapping(state.mode, kACModeCount, kACModeCount, [&](ACMode mode) {
        ACState tried = state;
        tried.mode = mode;
        return exists(tried);
    });
}

std::optional<ACFan> ACBrandCodes::nextFan(const ACState& state) const {
    // One try fewer leaves out the current fan speed: none means there is no other speed to change
    // to.
    return nextWrapping(state.fan, kACFanCount, kACFanCount - 1, [&](ACFan fan) {
        ACState tried = state;
        tried.fan = fan;
        return exists(tried);
    });
}

std::optional<ACState> ACBrandCodes::swingChanged(const ACState& state) const {
    ACState tried = state;
    tried.swing = !state.swing;
    // Swing has just two positions, so a single test of the opposite one is enough.
    return exists(tried) ? std::optional(tried) : std::nullopt;
}

} // namespace halvoro
