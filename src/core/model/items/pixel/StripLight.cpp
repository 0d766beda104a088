/*
 * Turns requested changes into telegrams and board reports into the light's fields. The two
 * senders fill each value left out of a change from the current fields and modify none of them;
 * the two apply methods are where reported values are stored. A change sent before an earlier one
 * has been reported back therefore still carries the old values for whatever it leaves out.
 */
#include "core/model/items/pixel/StripLight.h"

#include "core/protocol/telegram/PIXEL_UPDATE_OUTPUT.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

StripLight::StripLight(ItemRecord item) : Item(std::move(item)) {}

// An option that is missing becomes null, so each record has all five keys: {"id": 4, "device_id":
// 2} gives "id" 4, "dId" 2 and null for "ps", "pc" and "b". An empty list gives an empty array.
Json StripLight::devicesDbForm(const Json& devices) {
    static constexpr std::pair<const char*, const char*> keys[] = {{"id", "id"},
                                                                   {"dId", "device_id"},
                                                                   {"ps", "pixel_start"},
                                                                   {"pc", "pixel_count"},
                                                                   {"b", "is_backward"}};
    Json records = Json::array();
    for (const Json& device : devices) {
        if (!device.is_object()) json::wrongType("devices", "a list of objects");
        Json record = Json::object();
        for (const auto& [dbKey, optionKey] : keys) {
            const Json* value = json::find(device, optionKey);
            record[dbKey] = value ? *value : Json();
        }
        records.push_back(std::move(record));
    }
    return records;
}

const Json* StripLight::typeOption() const {
    const Json* type = option("type");
    // A JSON null counts as no type, so callers need to test only the pointer.
    return type && !type->is_null() ? type : nullptr;
}

void StripLight::sendConfigOutput(const StripConfigChange& change,
                                  const PixelPrograms& programs) const {
    PixelConfig config;
    config.sensorState = change.sensorState.value_or(sensorState);
    config.stepDelay = change.stepDelay.value_or(stepDelay);
    // The minimum binds only a chosen time-out: 300 chosen goes as 1000, while 300 reported by the
    // board is sent back unchanged.
    config.timeout = change.timeout ? std::max(*change.timeout, minTimeoutMs) : timeout;
    config.deactiveTime = change.deactive.value_or(deactiveTime);
    config.onBr = change.onBr.value_or(onBr);
    config.offBr = change.offBr.value_or(offBr);
    config.onColor = change.onColor.value_or(onColor).argb();
    config.offColor = change.offColor.value_or(offColor).argb();
    config.effect = static_cast<std::int64_t>(change.effect.value_or(effect));
    config.st = st;
    config.color = {color.a, color.r, color.g, color.b};
    config.br = br;
    sendTelegram(PIXEL_CONFIG_OUTPUT(id, config, programs).toJson());
}

void StripLight::sendOnOffCommand(const StripOutputChange& change) const {
    // A brightness or colour chosen is meant to be seen.
    const std::int64_t state = change.br || change.color ? 1 : change.st.value_or(st);
    // Being given is what counts, not the value: a change with `st` 0 and `br` 40 sends state 1,
    // and so does one with `br` 0.
    const Color shown = change.color.value_or(color);
    sendTelegram(
        PIXEL_UPDATE_OUTPUT(id, state, change.br.value_or(br), {shown.a, shown.r, shown.g, shown.b})
            .toJson());
}

void StripLight::applyOutputReport(const Json& json) {
    // Handled before "st", so that a state in the same report wins; "reset" alone leaves the light
    // off, whatever its value.
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    // "g" stands for the whole colour: once it is there, "r" and "b" are required, and the result
    // is opaque whatever alpha the light had.
    if (json::find(json, "g"))
        color = Color::opaque(json::requiredInteger(json, "r"), json::requiredInteger(json, "g"),
                              json::requiredInteger(json, "b"));
    sensorState = json::integer(json, "sensorState", sensorState);
    br = json::integer(json, "br", br);
    onBr = json::integer(json, "on_br", onBr);
    offBr = json::integer(json, "off_br", offBr);
    deactiveTime = json::integer(json, "deactiveTime", deactiveTime);
    // The current colour serves as the fallback in its integer form, so an absent key converts
    // back to the same colour.
    onColor = Color::fromArgb(std::uint32_t(json::integer(json, "on_color", onColor.argb())));
    offColor = Color::fromArgb(std::uint32_t(json::integer(json, "off_color", offColor.argb())));
    stepDelay = json::integer(json, "stepDelay", stepDelay);
    timeout = json::integer(json, "timeout", timeout);
}

// The type and range are tested before the cast, so `effect` holds only values below
// `lightEffectCount`, and a value of the wrong form is passed over instead of throwing as in
// `applyOutputReport`.
void StripLight::applyEffectReport(const Json& json) {
    // An effect or a count of another form leaves the light's own; the rest still applies.
    if (const Json* named = json::find(json, "effect");
        named && named->is_number_integer() && named->get<std::int64_t>() >= 0 &&
        named->get<std::int64_t>() < lightEffectCount)
        effect = static_cast<LightEffect>(named->get<std::int64_t>());
    if (const Json* count = json::find(json, "effectsCount"); count && count->is_number_integer())
        effectsCount = count->get<std::int64_t>();
}

} // namespace halvoro
