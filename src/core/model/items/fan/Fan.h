#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/fan/FanSensor.h"

namespace halvoro {

// A switched fan output, with a presence-sensor link and a key binding.
class Fan : public OnOffItem, public ShowInRegion {
public:
    explicit Fan(ItemRecord item);

    FanSensor sensor;

    // SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}.
    Json getOnOffCommand(bool switchOn) const override;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // The tile's tap: on from any state but 1, off from 1.
    void onClick() const { sendOnOff(st != 1); }
    // Applies the board's "reset" (any value switches it off), "st", "keySt" (read only),
    // "keyId", "byKey", "hasSchedule" and "sen", then redraws when anything shown changed.
    // Throws json::JsonReadError at the first mistyped key: the keys before it stay applied and
    // nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
