#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

namespace halvoro {

// A wall thermostat panel; only its board database record matters here.
class ThermostatPanel : public Item, public ShowInRegion {
public:
    // Builds the board database record once, so that malformed options fail here.
    explicit ThermostatPanel(ItemRecord item);

    // {"items": [{"id", "name"}]} from the options' "items", else {}. Throws when "items" is
    // not a list of objects.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
