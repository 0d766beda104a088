/*
 * Applies board reports to a switched fan output and supplies the telegram that switches it. A
 * report goes to the log first and then to the shared switched-output reader; the views are
 * redrawn when either has news.
 */
#include "core/model/items/fan/Fan.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/SwitchedOutputReport.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

HALVORO_ITEM_KIND(fan, Fan);

Fan::Fan(ItemRecord item) : OnOffItem(std::move(item)) {}

Json Fan::getOnOffCommand(bool switchOn) const {
    return switchOutputTelegram(switchOn);
}

void Fan::onUpdateItem(const Json& json, const Command*) {
    // The report must stay left of the `||` below: with `logged` first, a message that brought a
    // log entry would skip the state update.
    const bool logged = onUpdateLog(json);
    // Only a change redraws: the board's other messages reach the fan too.
    if (applySwitchedOutputReport(*this, json, SensorInReport::afterSchedule) || logged)
        updateViews();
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
