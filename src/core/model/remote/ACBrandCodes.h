#pragma once

#include "core/model/remote/ACState.h"
#include "core/support/Json.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace halvoro {

// The button records of an air conditioner taken from the IR brand database (a remote's
// `acButtons`), each named by the state its code sets, and the searches the multi-mode AC page
// makes over them. Borrows the list: it must outlive the view.
class ACBrandCodes {
public:
    using Code = std::vector<std::int64_t>;

    // The record holding the code that switches the air conditioner off.
    static constexpr std::string_view kPowerName = "Power";

    explicit ACBrandCodes(const std::vector<Json>& records) : records_(records) {}

    // A record's "data", a text of decimal integers separated by commas, as a code; none when
    // it is no such text.
    static std::optional<Code> readCode(const Json& record);

    // The first record named exactly `name`; null when there is none.
    const Json* find(std::string_view name) const;
    const Json* find(const ACState& state) const;
    bool exists(const ACState& state) const { return find(state) != nullptr; }

    // The state the page opens with: that of the first record not named "Power"; none when there
    // is no such record or its name does not decode (a remote in the wrong format).
    std::optional<ACState> openingState() const;

    // The code to send for `state`: the "Power" record's when switching off and it exists,
    // otherwise the state's own; none when the record is missing or its code does not read.
    std::optional<Code> codeFor(const ACState& state, bool off) const;

    // The nearest temperature above or below the state's, within 16 to 32, that has a record in
    // the state's swing, mode and fan.
    std::optional<std::int64_t> temperatureAbove(const ACState& state) const;
    std::optional<std::int64_t> temperatureBelow(const ACState& state) const;
    // The next mode after the state's, wrapping, that has a record; the state's own mode is tried
    // last, after the five others.
    std::optional<ACMode> nextMode(const ACState& state) const;
    // The next fan speed after the state's, wrapping, that has a record; the state's own speed is
    // never tried.
    std::optional<ACFan> nextFan(const ACState& state) const;
    // The state with its swing turned over, when that has a record.
    std::optional<ACState> swingChanged(const ACState& state) const;

private:
    std::optional<std::int64_t> nearestTemperature(const ACState& state, int step) const;

    const std::vector<Json>& records_;
};

} // namespace halvoro
