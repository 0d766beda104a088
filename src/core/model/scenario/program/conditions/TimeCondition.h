#pragma once

#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/support/l10n/Language.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A time of day, or a range of two (`between`): each end a clock time or a prayer or sun time
// shifted by minutes, which the main board turns into a clock time for its place and day. Codes
// 1 and 2; also what a condition of an unknown code reads as.
class TimeCondition final : public SmartScenarioCondition {
public:
    // What an end is.
    static constexpr std::int64_t kClockTime = 1;
    static constexpr std::int64_t kSpecialTime = 2;

    TimeCondition() : SmartScenarioCondition(1) {}
    // Reads "min1", "min2", "sp1", "sp2", "type1" and "type2", each a required integer, and the
    // range flag from "ut", or from "between" when "ut" is absent or null (false without either;
    // a boolean); "type" is the factory's. Throws json::JsonReadError.
    static std::unique_ptr<TimeCondition> fromJson(const Json& json);

    // A range from the first end to the second; otherwise the first end alone.
    bool between = false;
    // Each end: its kind (kClockTime, or any other value for a special time), its minutes (since
    // midnight for a clock time; the signed offset from a special time) and its special time
    // (0 to 4, specialTimeNames).
    std::int64_t type1 = kClockTime;
    std::int64_t min1 = 0;
    std::int64_t sp1 = 0;
    std::int64_t type2 = kClockTime;
    std::int64_t min2 = 0;
    std::int64_t sp2 = 0;

    void writeMembers(JsonWriter& out) const override;
    // A blank, then the first end, or "from" the first end "to" the second; the same as a trigger
    // and as a condition, in any building.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Clock"; }

    // The text of the first end (`end` 1) or of the second (any other `end`).
    std::string sectionString(int end, const AppLocalizations& texts) const;

    // The choices of an end's offset, in the picker's order: at the special time, after it,
    // before it.
    static std::array<std::string_view, 3> offsetWords(Language language);
    // The special times by their number: the dawn prayer call, sunrise, the noon prayer call,
    // sunset, the evening prayer call.
    static std::array<std::string_view, 5> specialTimeNames(Language language);
};

} // namespace halvoro
