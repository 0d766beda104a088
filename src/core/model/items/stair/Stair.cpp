/*
 * Settles a stair light's type from its options, writes those options in the board database's form
 * and applies the board's reports. The strip light base does the report parsing; this code decides
 * which messages count and whether a redraw is due.
 */
#include "core/model/items/stair/Stair.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(stair, Stair);

Stair::Stair(ItemRecord item) : StripLight(std::move(item)) {
    if (const Json* named = typeOption()) {
        // A type that is no text and a text that names no kind both end as none, so the throw
        // below comes before `*kind` is read. Without a type option the light stays `dim`.
        const auto kind =
            named->is_string() ? stairTypeNamed(named->get<std::string>()) : std::nullopt;
        if (!kind) json::wrongType("type", "a stair light type");
        type = *kind;
    }
}

void Stair::writeOptions(JsonWriter& out) {
    // Looked up before the object is opened, so a throw here leaves `out` untouched.
    const Json* rows = json::optionalList(optionsObject(), "devices");
    const Json* sequence = option("color_sequence");
    out.beginObject();
    writeOptionOrNull(out, "start", "start_sensor_id");
    writeOptionOrNull(out, "end", "end_sensor_id");
    writeOptionOrNull(out, "type", "type");
    writeOptionOrNull(out, "on", "start_on");
    writeOptionOrNull(out, "count", "stair_count");
    out.key("color_sequence");
    sequence && !sequence->is_null() ? out.value(*sequence) : out.value("rgb");
    out.key("devices");
    rows ? out.value(devicesDbForm(*rows)) : out.beginArray().endArray();
    out.endObject();
}

void Stair::onUpdateItem(const Json& json, const Command*) {
    const auto before = shownState();
    // The board's messages to other items (an alarm panel's "users") reach the light too.
    if (!json::find(json, "users")) {
        applyOutputReport(json);
        applyEffectReport(json);
    }
    // Only a change redraws: the board's other messages reach the light too.
    if (shownState() != before) updateViews();
}

std::span<const std::string_view> Stair::messageKeys() const {
    return reportKeys;
}

} // namespace halvoro
