#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/newlight/NewLightSensor.h"

namespace halvoro {

// The tunable-white light: brightness and colour temperature.
class NewLight : public OnOffItem, public ShowInRegion {
public:
    explicit NewLight(const Item& item);

    // Brightness in percent.
    std::int64_t br = 50;
    // Colour temperature on the board's scale of 0 to 200.
    std::int64_t temp = 50;
    NewLightSensor sensor;

    // NEWLIGHT_UPDATE_OUTPUT {"id", "com": 2, "st", "br", "temp"}.
    Json getOnOffCommand(bool switchOn) const override;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
