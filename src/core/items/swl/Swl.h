#pragma once

#include "core/items/swl/SwlSensor.h"
#include "core/model/item/OnOffItem.h"

namespace halvoro {

// The switched light: one on/off lighting output with a presence-sensor link and a key binding.
class Swl : public OnOffItem {
public:
    explicit Swl(const Item& item);

    SwlSensor sensor;

    // SWC_UPDATE_OUTPUT {"id", "com": 2, "st"}.
    Json getOnOffCommand(bool on) const override;
    std::vector<LogTag> logTags() const override;
    // An empty object: the board database carries no options for it.
    JsonValue generateOptions() override;
};

} // namespace halvoro
