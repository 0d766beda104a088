#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/swl/SwlSensor.h"

namespace halvoro {

// A motorised door or gate opener with open, stop and close channels.
class Door : public Item, public ShowInRegion {
public:
    static constexpr std::int64_t kClosed = 1;
    static constexpr std::int64_t kOpen = 2;

    explicit Door(ItemRecord item);

    // 2 open, any other value closed.
    std::int64_t st = kClosed;
    SwlSensor sensor;

    bool isOpen() const { return st == kOpen; }
    // Applies, in this order, "reset" (whatever its value: closed), "st", "keyId", "byKey",
    // "hasSchedule" and "sen" (its "id", "st" and "timeout" each required), then redraws when
    // any of them changed.
    // Throws json::JsonReadError at the first missing or mistyped value: the keys before it
    // stay applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // DOOR_UPDATE_OUTPUT {"id", "com": 2, "state"}: kClose, kOpen or kStop of that telegram.
    void sendOnOffCommand(std::int64_t motorState) const;

    std::vector<LogTag> logTags() const override;
    // {"open", "stop", "close": the door's own channel, "timer"}; throws without options.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
