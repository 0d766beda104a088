#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// An electric door lock, released by a short pulse.
class DoorLock : public Item, public ShowInRegion {
public:
    explicit DoorLock(const Item& item);

    // 0 locked, any other value open.
    std::int64_t st = 0;

    std::vector<LogTag> logTags() const override;
    // Opens the lock for half a second.
    void sendOnOffCommand() const;
};

} // namespace halvoro
