#include "core/model/items/outlet/Outlet.h"

#include "core/protocol/telegram/OUTLET_UPDATE_OUTPUT.h"

namespace halvoro {

Outlet::Outlet(const Item& item) : Item(item) {}

void Outlet::sendOnOffCommand(std::optional<std::int64_t> delayMs, std::optional<bool> protect,
                              std::optional<std::int64_t> state) {
    if (delayMs) delay = *delayMs;
    if (protect) isProtected = *protect ? 1 : 0;
    sendTelegram(OUTLET_UPDATE_OUTPUT(id, state.value_or(st), delay, isProtected != 0,
                                      delayMs.has_value(), protect.has_value())
                     .toJson());
}

} // namespace halvoro
