#include "core/model/items/stair/Stair.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/PIXEL_UPDATE_OUTPUT.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(stair, Stair);

Stair::Stair(ItemRecord item) : StripLight(std::move(item)) {
    if (const Json* named = typeOption()) {
        const auto kind =
            named->is_string() ? stairTypeNamed(named->get<std::string>()) : std::nullopt;
        if (!kind) json::wrongType("type", "a stair light type");
        type = *kind;
    }
}

void Stair::writeOptions(JsonWriter& out) {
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

void Stair::sendOnOffCommand(const StairOutputChange& change) const {
    // A brightness or colour chosen is meant to be seen.
    const std::int64_t state = change.br || change.color ? 1 : change.st.value_or(st);
    const Color shown = change.color.value_or(color);
    sendTelegram(
        PIXEL_UPDATE_OUTPUT(id, state, change.br.value_or(br), {shown.a, shown.r, shown.g, shown.b})
            .toJson());
}

void Stair::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(st, br, color, sensorState, onBr, offBr, deactiveTime, onColor, offColor,
                          stepDelay, timeout, effect, effectsCount);
    };
    const auto before = shown();
    // The board's messages to other items (an alarm panel's "users") reach the light too.
    if (!json::find(json, "users")) {
        if (json::find(json, "reset")) st = 0;
        st = json::integer(json, "st", st);
        if (json::find(json, "g"))
            color =
                Color::opaque(json::requiredInteger(json, "r"), json::requiredInteger(json, "g"),
                              json::requiredInteger(json, "b"));
        sensorState = json::integer(json, "sensorState", sensorState);
        br = json::integer(json, "br", br);
        onBr = json::integer(json, "on_br", onBr);
        offBr = json::integer(json, "off_br", offBr);
        deactiveTime = json::integer(json, "deactiveTime", deactiveTime);
        onColor = Color::fromArgb(std::uint32_t(json::integer(json, "on_color", onColor.argb())));
        offColor =
            Color::fromArgb(std::uint32_t(json::integer(json, "off_color", offColor.argb())));
        stepDelay = json::integer(json, "stepDelay", stepDelay);
        timeout = json::integer(json, "timeout", timeout);
        // An effect or a count of another form leaves the light's own; the rest still applies.
        if (const Json* named = json::find(json, "effect");
            named && named->is_number_integer() && named->get<std::int64_t>() >= 0 &&
            named->get<std::int64_t>() < lightEffectCount)
            effect = static_cast<LightEffect>(named->get<std::int64_t>());
        if (const Json* count = json::find(json, "effectsCount");
            count && count->is_number_integer())
            effectsCount = count->get<std::int64_t>();
    }
    // Only a change redraws: the board's other messages reach the light too.
    if (shown() != before) updateViews();
}

std::span<const std::string_view> Stair::messageKeys() const {
    static constexpr std::string_view keys[] = {
        "reset",     "st",      "g",        "sensorState", "br",
        "on_br",     "off_br",  "on_color", "off_color",   "deactiveTime",
        "stepDelay", "timeout", "effect",   "effectsCount"};
    return keys;
}

} // namespace halvoro
