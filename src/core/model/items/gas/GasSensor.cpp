/*
 * Holds one gas reading, taken from board reports, and redraws when it changes or a log entry
 * came. The kind record passed in by the subclass decides the label, unit, colour and log chart.
 */
#include "core/model/items/gas/GasSensor.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

// Only a reference to `kind` is kept, so the record must outlive the sensor; a temporary would
// leave it dangling.
GasSensor::GasSensor(ItemRecord item, const GasSensorKind& kind)
    : Item(std::move(item)), kind_(kind) {}

std::vector<LogTag> GasSensor::logTags() const {
    if (kind_.logMax <= 0) return {};
    return {lineLogTag("مقدار", "val", colors::blue, kind_.logMax)};
}

void GasSensor::onUpdateItem(const Json& json, const Command*) {
    const double before = value;
    const bool logged = onUpdateLog(json);
    if (const Json* reported = json::find(json, "val")) value = readDoubleValue(*reported);
    if (logged || value != before) updateViews();
}

std::span<const std::string_view> GasSensor::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "val"};
    return keys;
}

void GasSensor::writeOptions(JsonWriter& out) {
    writeServerOptionsOrEmpty(out);
}

const GasSensor* asGasSensor(const Item* item) {
    return dynamic_cast<const GasSensor*>(item);
}

} // namespace halvoro
