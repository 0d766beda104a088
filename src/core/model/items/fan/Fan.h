#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/fan/FanSensor.h"

namespace halvoro {

// A switched fan output, with a presence-sensor link and a key binding.
class Fan : public OnOffItem, public ShowInRegion {
public:
    explicit Fan(const Item& item);

    FanSensor sensor;

    // SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}.
    Json getOnOffCommand(bool switchOn) const override;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
