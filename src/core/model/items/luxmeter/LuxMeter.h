#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A light meter: a percentage of its scale, or lux for the "BH1750" kind.
class LuxMeter : public Item, public ShowInRegion {
public:
    // Takes the options' "type"; throws when it is not a text.
    explicit LuxMeter(ItemRecord item);

    // The digital sensor kind that reports lux.
    static constexpr const char* luxSensorType = "BH1750";

    // Brightness in percent of the scale (default kind).
    std::int64_t lux = 0;
    // Calibration offset, -20 to 20.
    std::int64_t offset = 0;
    // Brightness in lux ("BH1750" kind).
    double luxValue = 0.0;
    std::string type;

    std::vector<LogTag> logTags() const override;
    // "lux" is lux for the "BH1750" kind (any number) and a whole percentage for the others;
    // "offset" a whole number. A value of another type is passed over alone. Redraws when
    // anything it shows changed or a log entry came.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // {"type": "BH1750"} for an item named "BH1750", else its options or {}.
    void writeOptions(JsonWriter& out) override;
    // Sends {"id", "com": 1, "offset"}; the meter's offset follows the board's report.
    void sendCalibration(std::int64_t calibration) const;
};

} // namespace halvoro
