#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/support/l10n/Language.h"

#include <optional>
#include <string>

namespace halvoro {

// A panel meter of one electrical quantity (current, voltage or power, AC or DC).
class MultiMeter : public Item, public ShowInRegion {
public:
    explicit MultiMeter(ItemRecord item);

    // The measured value, scaled by the board ("val").
    double value = 0.0;
    // 0 current, 1 voltage, 2 power.
    std::int64_t type = 0;
    // 0 DC, 1 AC.
    std::int64_t ac = 0;
    // The conversion ratio: `max` of output for `range` of input.
    double range = 1.0;
    double max = 100.0;
    // Upper end of the gauge's scale ("max_display").
    double maxDisplay = 100.0;
    // True until the board first reports the meter.
    bool noUpdateYet = true;

    // What a configuration telegram changes; what is left out goes as the meter has it.
    struct Config {
        std::optional<std::int64_t> type{};
        std::optional<std::int64_t> ac{};
        std::optional<double> range{};
        std::optional<double> max{};
        std::optional<double> maxDisplay{};
    };

    std::vector<LogTag> logTags() const override;
    // Reads "val", "type", "ac", "range", "max" and "max_display" in that order, each when
    // present (the readings a number, "type" and "ac" whole). A mistyped value ends the report:
    // the keys before it stay and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;

    // The quantity's name ("Current", "Voltage", "Power"), Persian in Persian and English in any
    // other language; empty for an unknown type.
    std::string getType(Language language) const;
    // The unit's name ("amper", "volt", "watt") in the same way.
    std::string getPrefixName(Language language) const;
    // The unit and the AC ("~") or DC ("--") mark the gauge writes: "V ~"; empty for an unknown
    // type.
    std::string getPrefix() const;
    // Sends the whole configuration {"id", "com": 1, "type", "ac", "range", "max",
    // "max_display"}.
    void sendUpdateConfig(const Config& change) const;
};

// `item` as a multimeter; null for an item of any other kind, or none.
const MultiMeter* asMultiMeter(const Item* item);

} // namespace halvoro
