/*
 * Turns a digital input's messages into log entries and presence reports, without storing any
 * value from them.
 */
#include "core/model/items/input/HvInput.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(input, HvInput);

HvInput::HvInput(ItemRecord item) : Item(std::move(item)) {}

std::vector<LogTag> HvInput::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::blue, 2, true,
                       binaryLabels({"قطع", colors::red}, {"وصل", colors::green}))};
}

void HvInput::onUpdateItem(const Json& json, const Command*) {
    // It keeps no state: only a log shows anything new.
    if (onUpdateLog(json)) updateViews();
    // Looked at whether or not a log entry came, so one message can do both; a boolean true or a
    // 1.0 is no integer here and marks nothing.
    const Json* st = json::find(json, "st");
    if (st && st->is_number_integer() && *st == 1) reportPresence();
}

std::span<const std::string_view> HvInput::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "st"};
    return keys;
}

} // namespace halvoro
