#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/model/items/touchpanel/TouchPanelType.h"

#include <optional>
#include <utility>

namespace halvoro {

// A wall touch panel registered as an item of its own board.
class TouchPanel : public Item, public ShowInRegion {
public:
    explicit TouchPanel(const Item& item);

    // Decided by `initItem`.
    TouchPanelType kind = TouchPanelType::Android;
    // What an Android panel may show, from the options; unset until `initItem` reads it.
    std::optional<TouchPanelConfig> config;
    bool online = false;
    // Five-second ticks since the panel's last beat, counted up to 30.
    std::int64_t beatCounter = 30;
    // The panel's address from its last beat.
    std::string ip = "255.255.255.255";
    // The panel's number (Android panels).
    std::optional<std::int64_t> port;
    // The panel reported its scenes or favourites at least once, and did so in the last 5 s.
    bool dataReceived = false;
    bool justSynced = false;
    // A Combo panel's scenes (id, name) and favourite item ids.
    std::vector<std::pair<std::string, std::string>> scenes;
    std::vector<std::int64_t> favorites;

    // The kind from the board's product (a Combo panel's type name is "HV-CMB01") and the
    // configuration from the options. Without a board or its catalogue version nothing is set.
    void initItem() override;
    // {"touchPanel": the options' "touchPanel", "regions": the ids of the options' "regions"};
    // {} without options. Throws when "regions" is missing or malformed.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
