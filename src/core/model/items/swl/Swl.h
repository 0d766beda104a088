#pragma once

#include "core/model/item/OnOffItem.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/swl/SwlSensor.h"
#include "core/model/time/Schedule.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro {

// The switched light: one on/off lighting output with a presence-sensor link and a key binding.
class Swl : public OnOffItem, public ShowInRegion {
public:
    explicit Swl(ItemRecord item);

    SwlSensor sensor;
    // The schedules the board keeps for the light, in its order, each by its name alone.
    std::vector<Schedule> schedules;
    // The one schedule the board last sent in full; none after a reply with the list alone.
    std::optional<Schedule> schedule;

    // SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}.
    Json getOnOffCommand(bool switchOn) const override;
    bool followsRegionSwitch() const override { return true; }
    void sendSetSensorCommand(const SensorChange& change) const override {
        sendSensorRecord(sensor, change, false);
    }
    // Applies the board's "reset", "st", "keySt", "keyId", "byKey", "sen", "hasSchedule" and
    // "schedule", then redraws when anything shown changed. Throws json::JsonReadError at the
    // first mistyped key: the keys before it stay applied and nothing is redrawn. A schedule
    // reply that reads badly is taken as far as it reads (see `readScheduleReply`).
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The tile's tap: toggles the output.
    void onClick() const { sendOnOffCommand(); }
    // Switches off when the board reports on (1), on for any other state.
    void sendOnOffCommand() const { sendOnOff(st != 1); }
    std::vector<LogTag> logTags() const override;
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;

    // A new enabled schedule named after `now`, a second later while the name is one of
    // `schedules`: saving it must not replace one the board keeps.
    Schedule newSchedule(const QDateTime& now = QDateTime::currentDateTime()) const;

    // The schedules the board runs for the light, each by its name.
    void getAllSchedules() const;
    void getSchedule(const std::string& name) const;
    // Stores `saved` on the board in place of the one of its name.
    void saveSchedule(const Schedule& saved) const;
    void deleteSchedule(const std::string& name) const;

private:
    // The names under "list" become `schedules` (up to the first that is no text), and the
    // reply read as a whole schedule becomes `schedule`, or none when it is not one.
    void readScheduleReply(const Json& reply);
};

} // namespace halvoro
