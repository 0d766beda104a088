#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A temperature and humidity sensor with calibration offsets kept on the board.
class Thermostat : public Item, public ShowInRegion {
public:
    // An item without options gets {"type": "AM2301", "has_temp": 1}.
    explicit Thermostat(const Item& item);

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

    std::vector<LogTag> logTags() const override;
    // {"temp", "hum", "type"} from the options, or {"type": "AM2301"} without options.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
