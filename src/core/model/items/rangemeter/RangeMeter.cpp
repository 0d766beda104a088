/*
 * Merges the meter's reports into its fields and sends its options as one complete set. Sending
 * changes no field.
 */
#include "core/model/items/rangemeter/RangeMeter.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/RANGE_METER_UPDATE_OPTIONS.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

HALVORO_ITEM_KIND(rangeMeter, RangeMeter);

RangeMeter::RangeMeter(ItemRecord item) : Item(std::move(item)) {}

void RangeMeter::onUpdateItem(const Json& json, const Command*) {
    const bool logged = onUpdateLog(json);
    distance = json::integer(json, "distance", distance);
    max = json::integer(json, "max", max);
    min = json::integer(json, "min", min);
    output = json::boolean(json, "output", output);
    timeout = json::integer(json, "timeout", timeout);
    // Unlike the keys above, this one does not throw on another type: null turns the automatic
    // distance off, while a text or a number, like a missing key, leaves it as it was.
    if (const Json* automatic = json::find(json, "auto")) {
        if (automatic->is_null()) autoDistance = false;
        if (automatic->is_boolean()) autoDistance = automatic->get<bool>();
    }
    // The open dialog shows the distance live: every report of the meter redraws.
    const auto keys = messageKeys().subspan(1);
    // Presence is tested, not change, so a repeated "distance" of the same value still redraws.
    if (logged || std::any_of(keys.begin(), keys.end(), [&json](std::string_view key) {
            return json::find(json, key) != nullptr;
        }))
        updateViews();
}

// "com" has to stay first: `onUpdateItem` drops the first key to tell the meter's own keys from a
// log.
std::span<const std::string_view> RangeMeter::messageKeys() const {
    // "com" (a log) first, then the meter's own.
    static constexpr std::string_view keys[] = {"com",    "distance", "max", "min",
                                                "output", "timeout",  "auto"};
    return keys;
}

void RangeMeter::sendOptionsCommand(bool automatic, bool outputOn, std::int64_t timeoutMs,
                                    double minCm, double maxCm) const {
    sendTelegram(
        RANGE_METER_UPDATE_OPTIONS(id, minCm, maxCm, automatic, outputOn, timeoutMs).toJson());
}

} // namespace halvoro
