#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/swl/SwlSensor.h"

namespace halvoro {

// A motorised door or gate opener with open, stop and close channels.
class Door : public Item, public ShowInRegion {
public:
    explicit Door(const Item& item);

    // 2 open, any other value closed.
    std::int64_t st = 1;
    SwlSensor sensor;

    std::vector<LogTag> logTags() const override;
    // {"open", "stop", "close": the door's own channel, "timer"}; throws without options.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
