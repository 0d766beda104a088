#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/swl/SwlSensor.h"

#include <string>

namespace halvoro {

class Schedule;

// The switched light: one on/off lighting output with a presence-sensor link and a key binding.
class Swl : public OnOffItem, public ShowInRegion {
public:
    explicit Swl(const Item& item);

    SwlSensor sensor;

    // SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}.
    Json getOnOffCommand(bool switchOn) const override;
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, false);
    }
    // Applies the board's "reset", "st", "keySt", "keyId", "byKey" and "hasSchedule", then
    // redraws when anything shown changed. Throws json::JsonReadError at the first mistyped key:
    // the keys before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The tile's tap: toggles the output.
    void onClick() const { sendOnOffCommand(); }
    // Switches off when the board reports on (1), on for any other state.
    void sendOnOffCommand() const { sendOnOff(st != 1); }
    std::vector<LogTag> logTags() const override;
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;

    // The schedules the board runs for the light, each by its name.
    void getAllSchedules() const;
    void getSchedule(const std::string& name) const;
    // Stores `schedule` on the board in place of the one of its name.
    void saveSchedule(const Schedule& schedule) const;
    void deleteSchedule(const std::string& name) const;
};

} // namespace halvoro
