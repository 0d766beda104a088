/*
 * Renders the options' entries into a board record that keeps just the id and name of each one.
 */
#include "core/model/items/thermostatpanel/ThermostatPanel.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(thermostatPanel, ThermostatPanel);

ThermostatPanel::ThermostatPanel(ItemRecord item) : Item(std::move(item)) {
    generateOptions();
}

void ThermostatPanel::writeOptions(JsonWriter& out) {
    const Json* entries = hasOptions() ? json::optionalList(*options, "items") : nullptr;
    // A first pass checks the entries before anything is written, so a bad one throws while the
    // writer is still untouched.
    if (entries)
        for (const Json& entry : *entries)
            if (!entry.is_object()) json::wrongType("items", "a list of objects");
    out.beginObject();
    if (entries) {
        out.key("items").beginArray();
        for (const Json& entry : *entries) {
            const Json* entryId = json::find(entry, "id");
            const Json* entryName = json::find(entry, "name");
            out.beginObject().key("id");
            // A missing field is written as null: {"id": 5} comes out as {"id": 5, "name": null}.
            entryId ? out.value(*entryId) : out.null();
            out.key("name");
            entryName ? out.value(*entryName) : out.null();
            out.endObject();
        }
        out.endArray();
    }
    out.endObject();
}

} // namespace halvoro
