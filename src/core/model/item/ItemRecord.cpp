#include "core/model/item/ItemRecord.h"

#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// "options" of a record: a JSON text must decode to an object or null, an object is taken as
// it is, anything else means no options.
JsonValue optionsOfRecord(const Json& record) {
    const Json* value = json::find(record, "options");
    if (!value) return {};
    if (value->is_object()) return *value;
    if (!value->is_string()) return {};
    Json decoded = parseJson(value->get<std::string>());
    if (decoded.is_null()) return {};
    if (!decoded.is_object()) json::wrongType("options", "an object");
    return decoded;
}

// "dynamicOptions" of a record: a JSON text must decode to an object, an object is taken as it
// is, anything else gives an empty object.
JsonValue dynamicOptionsOfRecord(const Json& record) {
    const Json* value = json::find(record, "dynamicOptions");
    if (!value || (value->is_object() && value->empty())) return ItemRecord::noDynamicOptions();
    if (value->is_object()) return *value;
    if (!value->is_string()) return ItemRecord::noDynamicOptions();
    Json decoded = parseJson(value->get<std::string>());
    if (!decoded.is_object()) json::wrongType("dynamicOptions", "an object");
    return decoded;
}

} // namespace

const JsonValue& ItemRecord::noDynamicOptions() {
    static const JsonValue empty = Json::object();
    return empty;
}

ItemRecord ItemRecord::fromJson(const Json& json) {
    ItemRecord record;
    try {
        record.hasSchedule = json::boolean(json, "hasSchedule");
        record.id = json::integer(json, "id");
        record.buildingId = json::integer(json, "building_id");
        record.regionId = json::integer(json, "region_id");
        record.itemTypeId = json::integer(json, "item_type_id");
        record.v = json::integer(json, "v");
        record.deviceId = json::integer(json, "device_id");
        record.on = json::integer(json, "on");
        record.logEnabled = json::intFlag(json, "log");
        record.storedName = json::text(json, "name");
        record.storedTitle = record.storedName;
        record.shared = json::boolean(json, "shared");
        record.debugName = json::text(json, "debugName");
        record.options = optionsOfRecord(json);
        record.dynamicOptions = dynamicOptionsOfRecord(json);
        record.byKey = json::boolean(json, "byKey");
        record.mergeDynamicOptionsIntoOptions();
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("item record unreadable: %1").arg(error.what()));
        return {};
    }
    return record;
}

void ItemRecord::mergeDynamicOptionsIntoOptions() {
    // With nothing to merge the options stay as they are, absent included: kinds that fall
    // back on defaults for an item without options keep telling the two apart.
    if (!dynamicOptions || !dynamicOptions->is_object() || dynamicOptions->empty()) return;
    Json merged = options ? *options : Json::object();
    for (const auto& [key, value] : dynamicOptions->items())
        merged[key] = value;
    options = std::move(merged);
}

} // namespace halvoro
