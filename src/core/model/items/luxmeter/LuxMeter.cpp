#include "core/model/items/luxmeter/LuxMeter.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonRead.h"

namespace halvoro {

LuxMeter::LuxMeter(const Item& item) : Item(item) {
    if (hasOptions()) type = json::text(*options, "type");
}

std::vector<LogTag> LuxMeter::logTags() const {
    return {lineLogTag("روشنایی", "lux", colors::yellow, type == luxSensorType ? 66000 : 100)};
}

void LuxMeter::writeOptions(JsonWriter& out) {
    const std::string itemName = name();
    if (itemName == luxSensorType) {
        out.beginObject().member("type", itemName).endObject();
        return;
    }
    writeServerOptionsOrEmpty(out);
}

} // namespace halvoro
