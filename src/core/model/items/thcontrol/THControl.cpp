#include "core/model/items/thcontrol/THControl.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

THControl::THControl(const Item& item) : Item(item) {
    const Json* humidity = option("is_humidity");
    isHumidity = humidity && *humidity == 1;
    const Json* type = option("type");
    isBoth = type && *type == "both";
}

std::vector<LogTag> THControl::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::green, 2, true),
            lineLogTag("دمای محیط", "env", colors::blue, 100),
            stepLogTag("کنترل اتوماتیک", "a", colors::orange, 2, true)};
}

void THControl::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
