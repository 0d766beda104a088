#pragma once

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// A switchable item is on or off. Code 7.
class ItemCondition final : public SmartScenarioCondition, public KSTimeCondition {
public:
    ItemCondition() : SmartScenarioCondition(7) {}
    // Reads "id" and "st", each a required integer; "type" and "ksTime" are the factory's.
    // Throws json::JsonReadError.
    static std::unique_ptr<ItemCondition> fromJson(const Json& json);

    // The watched item; 0 before one is chosen.
    std::int64_t id = 0;
    // 1 on; any other value off (kept as read: the file and the board take it as it is).
    std::int64_t st = 0;

    void writeMembers(JsonWriter& out) const override;
    // The item's name, its state and the not-changed-within text, each after a blank; empty when
    // the building has no item of that id.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "LampOff"; }
};

} // namespace halvoro
