#include "core/model/items/thermostat/Thermostat.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {
constexpr const char* defaultSensorType = "AM2301";
}

Thermostat::Thermostat(const Item& item) : Item(item) {
    if (!hasOptions()) options = Json{{"type", defaultSensorType}, {"has_temp", 1}};
}

bool Thermostat::hasTemp() const {
    const Json* flag = option("has_temp");
    return flag && *flag == 1;
}

bool Thermostat::hasHumidity() const {
    const Json* flag = option("has_humidity");
    return flag && *flag == 1;
}

std::vector<LogTag> Thermostat::logTags() const {
    return {lineLogTag("دما", "temp", colors::red, 200),
            lineLogTag("رطوبت", "hum", colors::blue, 100)};
}

void Thermostat::writeOptions(JsonWriter& out) {
    out.beginObject();
    if (!hasOptions()) {
        out.member("type", defaultSensorType);
    } else {
        writeOptionOrNull(out, "temp", "has_temp");
        writeOptionOrNull(out, "hum", "has_humidity");
        writeOptionOrNull(out, "type", "type");
    }
    out.endObject();
}

} // namespace halvoro
