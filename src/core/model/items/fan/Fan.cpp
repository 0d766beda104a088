#include "core/model/items/fan/Fan.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Fan::Fan(const Item& item) : OnOffItem(item) {}

Json Fan::getOnOffCommand(bool switchOn) const {
    return switchOutputTelegram(switchOn);
}

void Fan::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

} // namespace halvoro
