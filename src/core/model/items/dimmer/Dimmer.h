#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/dimmer/DimmerSensor.h"

namespace halvoro {

// The dimmable light: one output with a brightness of 0 to 100.
class Dimmer : public OnOffItem, public ShowInRegion {
public:
    explicit Dimmer(ItemRecord item);

    // Brightness in percent.
    std::int64_t br = 50;
    DimmerSensor sensor;

    // DC_UPDATE_OUTPUT {"id", "com": 2, "st", "br"}, the brightness 50 when it is 0 so that
    // switching on always gives light.
    Json getOnOffCommand(bool switchOn) const override;
    bool followsRegionSwitch() const override { return true; }
    // The tile's tap: on from off, off otherwise, with the brightness as it stands (0 too: the
    // board then keeps its own).
    void sendOnOffCommand() const;
    void onClick() const { sendOnOffCommand(); }
    // DC_UPDATE_OUTPUT switching on at `brightness` percent.
    void sendBrightness(std::int64_t brightness) const;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, true);
    }
    // Applies the board's "st", "br" (above 100 kept at 100), "keyId", "byKey" and "sen", then
    // redraws when anything shown changed. Throws json::JsonReadError at the first mistyped key:
    // the keys before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
