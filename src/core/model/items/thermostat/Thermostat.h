#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// A temperature and humidity sensor with calibration offsets kept on the board.
class Thermostat : public Item, public ShowInRegion {
public:
    // An item without options gets {"type": "AM2301", "has_temp": 1}.
    explicit Thermostat(ItemRecord item);

    // °C and %, one decimal.
    double temp = 0.0;
    double hum = 0.0;
    // Calibration offsets kept by the board.
    double tempCal = 0.0;
    double humCal = 0.0;
    bool valid = false;

    // The options say the sensor measures temperature ("has_temp" 1) or humidity
    // ("has_humidity" 1).
    bool hasTemp() const;
    bool hasHumidity() const;
    bool hasAtLeastOne() const { return hasHumidity() || hasTemp(); }

    // The calibration telegram {"id", "com", "tempCal", "humCal"}: "com" 1 when it carries a
    // temperature offset, else 3; the offset not given is null. The fields wait for the board.
    void sendCalibration(std::optional<double> temperature, std::optional<double> humidity) const;
    // Applies the board's "temp" and "hum" (numbers, kept to one decimal; each sets the option
    // saying the sensor measures it, but a humidity of 0 or less, or 100 or more, is no reading
    // and is kept as 0), "valid" and the whole offsets "tempCal" and "humCal", then redraws when
    // anything shown changed. Throws json::JsonReadError at the first mistyped key: the keys
    // before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    ItemMenuEntry menuEntry() const override { return ItemMenuEntry::TemperatureAndHumidity; }
    std::vector<LogTag> logTags() const override;
    // {"temp", "hum", "type"} from the options, or {"type": "AM2301"} without options.
    void writeOptions(JsonWriter& out) override;
};

// `item` as a thermostat; null for an item of any other kind, or none.
const Thermostat* asThermostat(const Item* item);

} // namespace halvoro
