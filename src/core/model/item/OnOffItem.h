#pragma once

#include "core/model/item/Item.h"
#include "core/model/items/common/Sensor.h"

namespace halvoro {

// A switchable item (switched, RGB and tunable-white lights, fans, dimmers): the region's
// all-on and all-off, item groups and the smart scenarios switch it through these members
// without knowing its kind.
class OnOffItem : public Item {
public:
    // The output state as the board reports it: nonzero when on.
    std::int64_t st = 0;

    // The item's on/off telegram for `switchOn`, not sent.
    virtual Json getOnOffCommand(bool switchOn) const = 0;
    // A light that follows its region's all-on and all-off; fans and other outputs stay as
    // they are.
    virtual bool followsRegionSwitch() const { return false; }
    // Sends `getOnOffCommand(on)` as the only packet of a COMM_BR_SEND_TELEGRAM.
    void sendOnOff(bool switchOn) const;
    // Links a presence sensor (SET_SENSOR): the item's record with the given values in place
    // of its own. Choosing a sensor turns the link on.
    virtual void sendSetSensorCommand(const SensorChange& change) const = 0;
    // Binds the wall key or input `keyItemId` to the output (SET_KEY); 0 unbinds.
    void sendSetKey(std::int64_t keyItemId) const;

protected:
    explicit OnOffItem(ItemRecord item) : Item(std::move(item)) {}
    // The switched-output telegram {"id", "com": 2, "st"} of switched lights and fans.
    Json switchOutputTelegram(bool switchOn) const;
    // Sends SET_SENSOR with `record` changed by `change`; kinds whose board times presence
    // from the choice (`choosingSetsTimeout`) get 10 s when a sensor is chosen.
    template <typename Record>
    void sendSensorRecord(Record record, const SensorChange& change,
                          bool choosingSetsTimeout) const {
        record.apply(change);
        if (change.sensorId) {
            record.st = 1;
            if (choosingSetsTimeout) record.timeout = kChosenSensorTimeoutMs;
        }
        sendSensorJson(record.toJson());
    }

private:
    static constexpr std::int64_t kChosenSensorTimeoutMs = 10000;
    void sendSensorJson(const Json& record) const;
};

} // namespace halvoro
