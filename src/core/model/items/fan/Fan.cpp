#include "core/model/items/fan/Fan.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

Fan::Fan(const Item& item) : OnOffItem(item) {}

Json Fan::getOnOffCommand(bool switchOn) const {
    return switchOutputTelegram(switchOn);
}

void Fan::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(st, keyId, byKey, hasSchedule, sensor.id, sensor.st, sensor.timeout);
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    json::integer(json, "keySt"); // read only to reject a mistyped value
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    hasSchedule = json::boolean(json, "hasSchedule", hasSchedule);
    if (const Json* sen = json::optionalObject(json, "sen")) sensor.read(*sen);
    // Only a change redraws: the board's other messages reach the fan too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Fan::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "reset", "st",          "keySt",
                                                "keyId", "byKey", "hasSchedule", "sen"};
    return keys;
}

void Fan::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

} // namespace halvoro
