#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A light meter: a percentage of its scale, or lux for the "BH1750" kind.
class LuxMeter : public Item, public ShowInRegion {
public:
    // Takes the options' "type"; throws when it is not a text.
    explicit LuxMeter(const Item& item);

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
    // {"type": "BH1750"} for an item named "BH1750", else its options or {}.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
