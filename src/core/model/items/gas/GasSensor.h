#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/gas/GasSensorKind.h"

namespace halvoro {

// A sensor that reports the concentration of one gas. `Building::getGasSensors` finds the
// kinds by this class.
class GasSensor : public Item, public ShowInRegion {
public:
    // The measured concentration in the kind's unit.
    double value = 0.0;

    std::string gasSensorTitle() const { return kind_.title; }
    std::string unit() const { return kind_.unit; }
    Color cardColor() const { return kind_.cardColor; }

    std::vector<LogTag> logTags() const override;
    // Takes "val" as a number, a numeric text or else 0; redraws when it changed or a log entry
    // came.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The server's options unchanged, or {} without options.
    void writeOptions(JsonWriter& out) override;

protected:
    GasSensor(ItemRecord item, const GasSensorKind& kind);

private:
    const GasSensorKind& kind_;
};

// `item` as a sensor of one of the gas kinds; null for an item of any other kind, or none.
const GasSensor* asGasSensor(const Item* item);

} // namespace halvoro
