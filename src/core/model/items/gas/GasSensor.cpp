#include "core/model/items/gas/GasSensor.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

GasSensor::GasSensor(const Item& item, const GasSensorKind& kind) : Item(item), kind_(kind) {}

std::vector<LogTag> GasSensor::logTags() const {
    if (kind_.logMax <= 0) return {};
    return {lineLogTag("مقدار", "val", colors::blue, kind_.logMax)};
}

void GasSensor::writeOptions(JsonWriter& out) {
    writeServerOptionsOrEmpty(out);
}

} // namespace halvoro
