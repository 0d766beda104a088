/*
 * Sends an outlet's switching, delay and protection in one telegram and applies the board's
 * reports. A delay or protection being set is stored here before it is sent, whereas a requested
 * state is not: `st` waits for the board's report.
 */
#include "core/model/items/outlet/Outlet.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/OUTLET_UPDATE_OUTPUT.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(outlet, Outlet);

Outlet::Outlet(ItemRecord item) : Item(std::move(item)) {}

void Outlet::sendOnOffCommand(std::optional<std::int64_t> delayMs, std::optional<bool> protect,
                              std::optional<std::int64_t> state) {
    // Stored before the telegram is built, because it takes both values from the fields. The two
    // has_value flags then tell it which of them were given.
    if (delayMs) delay = *delayMs;
    if (protect) isProtected = *protect ? 1 : 0;
    if (delayMs || protect) updateViews();
    sendTelegram(OUTLET_UPDATE_OUTPUT(id, state.value_or(st), delay, isProtected != 0,
                                      delayMs.has_value(), protect.has_value())
                     .toJson());
}

void Outlet::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(st, delay, volt, isProtected); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // Handled before "st" so that a report with both ends in the state "st" gives: "reset" with
    // "st" 1 leaves the outlet on.
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    delay = json::integer(json, "delay", delay);
    volt = json::integer(json, "volt", volt);
    isProtected = json::integer(json, "protected", isProtected);
    // Only a change redraws: the board's other messages reach the outlet too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Outlet::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "reset", "st", "delay", "volt", "protected"};
    return keys;
}

} // namespace halvoro
