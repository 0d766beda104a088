#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/newlight/NewLightSensor.h"

namespace halvoro {

// The tunable-white light: brightness and colour temperature.
class NewLight : public OnOffItem, public ShowInRegion {
public:
    explicit NewLight(ItemRecord item);

    // Brightness in percent.
    std::int64_t br = 50;
    // Colour temperature on the board's scale of 0 to 200.
    std::int64_t temp = 50;
    NewLightSensor sensor;

    // NEWLIGHT_UPDATE_OUTPUT {"id", "com": 2, "st", "br", "temp"}.
    Json getOnOffCommand(bool switchOn) const override;
    bool followsRegionSwitch() const override { return true; }
    // The tile's tap: on from off, off from any other state, at the brightness and temperature
    // as they stand.
    void sendOnOffCommand() const { sendOnOff(st == 0); }
    void onClick() const { sendOnOffCommand(); }
    // Switches on at `brightness` percent and temperature `temperature`.
    void sendOnOffCommand(std::int64_t brightness, std::int64_t temperature) const;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // Applies the board's "st", "br", "keyId", "temp" and "sen", then redraws when anything
    // shown changed. Throws json::JsonReadError at the first mistyped or missing value: the
    // keys before it stay applied (within "sen" too) and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
