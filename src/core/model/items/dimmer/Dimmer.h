#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/dimmer/DimmerSensor.h"

namespace halvoro {

// The dimmable light: one output with a brightness of 0 to 100.
class Dimmer : public OnOffItem, public ShowInRegion {
public:
    explicit Dimmer(const Item& item);

    // Brightness in percent.
    std::int64_t br = 50;
    DimmerSensor sensor;

    // DC_UPDATE_OUTPUT {"id", "com": 2, "st", "br"}, the brightness 50 when it is 0 so that
    // switching on always gives light.
    Json getOnOffCommand(bool switchOn) const override;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
