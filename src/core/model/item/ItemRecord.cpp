#include "core/model/item/ItemRecord.h"

#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// "options" of a record (`value`, null when absent): a JSON text must decode to an object or
// null, an object is taken as it is (an empty one shares the one empty object of every record),
// anything else means no options.
JsonValue optionsOfRecord(const Json* value) {
    if (!value) return {};
    if (value->is_object()) return value->empty() ? ItemRecord::noDynamicOptions() : *value;
    if (!value->is_string()) return {};
    Json decoded = parseJson(value->get<std::string>());
    if (decoded.is_null()) return {};
    if (!decoded.is_object()) json::wrongType("options", "an object");
    return decoded;
}

// "dynamicOptions" of a record (`value`, null when absent): a JSON text must decode to an
// object, an object is taken as it is, anything else gives an empty object.
JsonValue dynamicOptionsOfRecord(const Json* value) {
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
    // Found in one walk of the record: a building's thousands of items each searched for every
    // key cost as much as the rest of their reading.
    // clang-format off
    enum Key : std::size_t { kId, kItemTypeId, kBuildingId, kRegionId, kOn, kV, kDeviceId, kName,
                             kLog, kOptions, kDynamicOptions, kHasSchedule, kShared, kDebugName,
                             kByKey, kKeys };
    static constexpr std::string_view keys[kKeys] = {
        "id", "item_type_id", "building_id", "region_id", "on", "v", "device_id", "name", "log",
        "options", "dynamicOptions", "hasSchedule", "shared", "debugName", "byKey"};
    // clang-format on
    const Json* at[kKeys];
    json::findEach(json, keys, at);
    ItemRecord record;
    try {
        record.hasSchedule = json::boolean(at[kHasSchedule], keys[kHasSchedule]);
        record.id = json::integer(at[kId], keys[kId]);
        record.buildingId = json::integer(at[kBuildingId], keys[kBuildingId]);
        record.regionId = json::integer(at[kRegionId], keys[kRegionId]);
        record.itemTypeId = json::integer(at[kItemTypeId], keys[kItemTypeId]);
        record.v = json::integer(at[kV], keys[kV]);
        record.deviceId = json::integer(at[kDeviceId], keys[kDeviceId]);
        record.on = json::integer(at[kOn], keys[kOn]);
        record.logEnabled = json::intFlag(at[kLog], keys[kLog]);
        record.storedName = json::text(at[kName], keys[kName]);
        record.storedTitle = record.storedName;
        record.shared = json::boolean(at[kShared], keys[kShared]);
        record.debugName = json::text(at[kDebugName], keys[kDebugName]);
        record.options = optionsOfRecord(at[kOptions]);
        record.dynamicOptions = dynamicOptionsOfRecord(at[kDynamicOptions]);
        record.byKey = json::boolean(at[kByKey], keys[kByKey]);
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
