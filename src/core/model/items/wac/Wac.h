#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An evaporative air cooler: a two-speed fan and a water pump, switched as a whole.
class Wac : public Item, public ShowInRegion {
public:
    explicit Wac(ItemRecord item);

    // Power: 1 on, 0 off.
    std::int64_t st = 0;
    // Water pump: 1 on, 0 off.
    std::int64_t pump = 0;
    // Fan speed: 1 high, any other value low.
    std::int64_t speed = 0;

    std::vector<LogTag> logTags() const override;
    // Keeps the given values, then sends all three current ones (WAC_UPDATE_OUTPUT); redraws
    // when a kept value changed.
    void sendOnOffCommand(std::optional<std::int64_t> pumpOn = std::nullopt,
                          std::optional<std::int64_t> fanSpeed = std::nullopt,
                          std::optional<std::int64_t> state = std::nullopt);
    // "Auto on": status 4 now, then the running status of the cooler's speed after a minute.
    void updateWithTimerCommand() const;
    // Each log entry that came since gets its line under "value":
    // "<power> با پمپ <pump> و سرعت <speed>".
    void buildLogValue();
    // Applies the board's "reset" (any value switches it off), "st", "pump", "speed", "timer"
    // and "keySt" (read only), "keyId" and "byKey", writes the log lines, then redraws when
    // anything shown changed. Throws json::JsonReadError at the first mistyped key: the keys
    // before it stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    bool keyedAsCooler() const override { return true; }
    // The server's options unchanged; throws when there are none.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
