/*
 * Switches with the plain output telegram and gives an empty object as its options.
 */
#include "core/items/fan/Fan.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Fan::Fan(const Item& item) : OnOffItem(item) {}

Json Fan::getOnOffCommand(bool on) const {
    return switchOutputTelegram(on);
}

JsonValue Fan::generateOptions() {
    return Json::object();
}

} // namespace halvoro
