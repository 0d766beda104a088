#pragma once

#include "core/model/scenario/program/JsonSerializationInterface.h"
#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

// One item the items action sets, and the state it gives it.
class ThenItem final : public JsonSerializationInterface {
public:
    // The states, by their number.
    static constexpr std::int64_t kOff = 0;
    static constexpr std::int64_t kOn = 1;
    static constexpr std::int64_t kToggle = 2;

    // Reads "id" and "st", each a required integer. Throws json::JsonReadError.
    static ThenItem fromJson(const Json& json);
    Json toJson() const override;
    void write(JsonWriter& out) const;

    std::int64_t id = 0;
    // kOff, kOn or kToggle; any other value is kept as read and toggles.
    std::int64_t st = kOff;
};

// Switches items on or off, or toggles them. Code 4. The board carries it out; nothing checks
// that an entry's item exists or switches.
class ThenItems final : public Then {
public:
    ThenItems() : Then(4) {}
    // Reads "type", a required integer, "delay", an integer (absent or null: 0), and "items", a
    // required list of entries. Throws json::JsonReadError.
    static std::unique_ptr<ThenItems> fromJson(const Json& json);

    // In the order they were chosen.
    std::vector<ThenItem> items;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // A line per entry: a blank, the item's name, a blank and its state; the last line without
    // its trailing blank and line break. It ends at the first entry whose item the building
    // lacks, as it stands then.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "LampOff"; }
};

} // namespace halvoro
