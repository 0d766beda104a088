#include "core/model/items/thermostatpanel/ThermostatPanel.h"

#include "core/support/JsonRead.h"

namespace halvoro {

ThermostatPanel::ThermostatPanel(const Item& item) : Item(item) {
    generateOptions();
}

JsonValue ThermostatPanel::generateOptions() {
    Json record = Json::object();
    if (!hasOptions()) return record;
    const Json* entries = json::optionalList(*options, "items");
    if (!entries) return record;
    Json items = Json::array();
    for (const Json& entry : *entries) {
        if (!entry.is_object()) json::wrongType("items", "a list of objects");
        const Json* entryId = json::find(entry, "id");
        const Json* entryName = json::find(entry, "name");
        items.push_back(
            Json{{"id", entryId ? *entryId : Json()}, {"name", entryName ? *entryName : Json()}});
    }
    record["items"] = std::move(items);
    return record;
}

} // namespace halvoro
