#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ItemTimer.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An electric door lock, released by a short pulse. The board reports the lock open; the lock
// shows open for a while after that report, then locked, whether or not the board reports the
// fall.
class DoorLock : public Item, public ShowInRegion {
public:
    // How long a reported opening shows.
    static constexpr std::int64_t kShownOpenMs = 5000;
    // How long the pulse holds the lock open.
    static constexpr std::int64_t kPulseMs = 500;

    explicit DoorLock(ItemRecord item);

    // 0 locked, any other value open.
    std::int64_t st = 0;

    // Takes an integer "st" (any other value is ignored); "st" 1 shows the lock open for
    // kShownOpenMs from this report, a later opening extending it. The log keeps the openings
    // only. Redraws when the state or the log changed.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    std::vector<LogTag> logTags() const override;
    // WAC_UPDATE_OUTPUT_WITH_TIMER {"id", "com": 11, "status": 1, "nextStatus": 0, "timer": 500}:
    // opens the lock for half a second.
    void sendOnOffCommand() const;

protected:
    // The log keeps the openings only: an entry whose "st" is 0 is not kept.
    bool keepsLogEntry(const Json& entry) const override;

private:
    ItemTimer relock_;
};

} // namespace halvoro
