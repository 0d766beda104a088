/*
 * Turns a tunable-white light's switching into telegrams and applies the board's reports to its
 * fields. Sending changes no field here: brightness, temperature and state move when a report
 * reaches onUpdateItem, which compares them before and after to decide on a redraw.
 */
#include "core/model/items/newlight/NewLight.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/NEWLIGHT_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(newLight, NewLight);

NewLight::NewLight(ItemRecord item) : OnOffItem(std::move(item)) {}

Json NewLight::getOnOffCommand(bool switchOn) const {
    // Switching off still sends the current brightness and temperature, since the telegram carries
    // both either way.
    return NEWLIGHT_UPDATE_OUTPUT(id, switchOn ? 1 : 0, br, temp).toJson();
}

void NewLight::sendOnOffCommand(std::int64_t brightness, std::int64_t temperature) const {
    sendTelegram(NEWLIGHT_UPDATE_OUTPUT(id, 1, brightness, temperature).toJson());
}

void NewLight::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(st, br, temp, keyId, sensor.id, sensor.st, sensor.timeout, sensor.onBr,
                          sensor.offBr, sensor.onTemp, sensor.offTemp);
    };
    // The tuple holds copies, so it keeps the old values while the fields are overwritten below.
    const auto before = shown();
    st = json::integer(json, "st", st);
    br = json::integer(json, "br", br);
    keyId = json::integer(json, "keyId", keyId);
    temp = json::integer(json, "temp", temp);
    // A report without "sen" leaves the whole sensor link as it was.
    if (const Json* sen = json::optionalObject(json, "sen")) sensor.read(*sen);
    // Only a change redraws: the board's other messages reach the light too.
    if (shown() != before) updateViews();
}

std::span<const std::string_view> NewLight::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "st", "br", "keyId", "temp", "sen"};
    return keys;
}

void NewLight::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
