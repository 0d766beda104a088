/*
 * Reads a building from its stored JSON, writes it back, and binds its records to a session.
 * fromJson fills the scalars first, then the lists, and when a factory is given builds the items
 * last, since they draw on the id, the shared items and the dynamic options read before. attach is
 * a separate step: a freshly read building has no context until it is called. write produces the
 * stored form, and toJson runs that same code into a document, so the two agree.
 */
#include "core/model/building/Building.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/building/SharedItem.h"
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/item/Item.h"
#include "core/model/items/ItemFactory.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

// An absent key and a null both give a null pointer; any other value goes to T::fromJson, whose
// errors pass through to the caller.
template <typename T> std::shared_ptr<T> optionalRecord(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || value->is_null()) return nullptr;
    return std::shared_ptr<T>(T::fromJson(*value));
}

// Null and a missing key become an empty object, so a building read from JSON has an object here
// even where null was stored.
JsonValue readOptions(const Json& json) {
    const Json* value = json::find(json, "options");
    if (!value || value->is_null()) return Json::object();
    if (!value->is_object()) json::wrongType("options", "an object");
    return *value;
}

BuildingDynamicOptions readDynamicOptions(const Json& json) {
    const Json* value = json::find(json, "dynamicOptions");
    // Only a missing key gives the defaults; a null is passed on to fromJson.
    return value ? BuildingDynamicOptions::fromJson(*value) : BuildingDynamicOptions();
}

// The records of "items"; a null element is no item.
std::vector<ItemRecord> itemRecords(const Json& json) {
    std::vector<ItemRecord> records;
    const Json* list = json::optionalList(json, "items");
    if (!list) return records;
    records.reserve(list->size());
    for (const Json& element : *list)
        if (!element.is_null()) records.push_back(ItemRecord::fromJson(element));
    return records;
}

// The item a building shares with this one, as a record of this building's.
ItemRecord recordOfShared(const SharedItem& sharedItem) {
    // Fields not set here keep the defaults of ItemRecord. The one name serves as both stored name
    // and stored title, and the shared flag sets the record apart from the building's own.
    ItemRecord record;
    record.id = sharedItem.itemId;
    record.buildingId = sharedItem.buildingId;
    record.regionId = sharedItem.destRegionId;
    record.itemTypeId = sharedItem.itemTypeId;
    record.deviceId = sharedItem.deviceId;
    record.on = sharedItem.itemOn;
    record.storedName = sharedItem.name;
    record.storedTitle = sharedItem.name;
    record.shared = true;
    record.debugName = sharedItem.srcBuildingName;
    return record;
}

} // namespace

// The scene and the options object are made at once, so neither is null on a new building.
Building::Building(std::string buildingName, std::int64_t buildingId)
    : scenario(std::make_shared<Scenario>()), id(buildingId), name(std::move(buildingName)),
      options(Json::object()) {}

// Defined here, where ItemIndex is a complete type: the header only declares it, and a unique_ptr
// cannot destroy an incomplete type.
Building::~Building() = default;

std::shared_ptr<Building> Building::fromJson(const Json& json, const ItemFactory* factory) {
    auto building = std::make_shared<Building>(json::text(json, "name"));
    Building& b = *building;
    b.id = json::integer(json, "id");
    b.version = json::integer(json, "version");
    b.updateVersion = json::integer(json, "updateVersion");
    b.uv = json::integer(json, "uv");
    b.userId = json::integer(json, "user_id");
    b.deviceId = json::integer(json, "device_id");
    b.balance = json::integer(json, "balance");
    b.guest = json::integer(json, "guest");
    b.usersVersion = json::integer(json, "users_version");
    b.description = json::text(json, "description");
    b.status = json::text(json, "status");
    b.updateName = json::text(json, "updateName");
    b.updateDescription = json::text(json, "updateDescription");
    b.shouldUpload = json::boolean(json, "shouldUpload");
    b.isSelected = json::boolean(json, "isSelected");
    b.scenarioMode = false;

    b.users = json::records<User>(json, "users",
                                  [](const Json& member) { return User::fromJson(member); });
    // Generic items can be read at once; with a factory the items wait until the shared items and
    // the dynamic options are in place.
    if (!factory) b.setItems(json::records<Item>(json, "items", &Item::fromJson));
    b.floors = json::records<Floor>(json, "floors", &Floor::fromJson);
    b.regions = json::records<Region>(json, "regions", &Region::fromJson);
    b.devices = json::records<KnxDevice>(json, "devices", &KnxDevice::fromJson);
    b.cameras = json::records<Camera>(json, "cameras", &Camera::fromJson);
    b.cameraRegions = json::records<CameraRegion>(json, "cameraRegions", &CameraRegion::fromJson);
    b.sharedItems = json::records<SharedItem>(json, "sharedItems", &SharedItem::fromJson);
    b.sharedOutItems = json::records<SharedItem>(json, "sharedOutItems", &SharedItem::fromJson);
    b.scenarios = json::records<Scenario>(json, "scenarios", &Scenario::fromJson);
    b.itemGroupItems =
        json::records<ItemGroupItem>(json, "itemGroupItems", &ItemGroupItem::fromJson);
    // Each group is given this building's id, so the id has to be read before the groups.
    const std::int64_t ownId = b.id;
    b.itemGroups = json::records<ItemGroup>(json, "itemGroups", [ownId](const Json& element) {
        return ItemGroup::fromJson(element, ownId);
    });

    b.user = optionalRecord<User>(json, "user");
    b.selectedFloor = optionalRecord<Floor>(json, "selectedFloor");
    b.dynamicOptions = readDynamicOptions(json);
    b.options = readOptions(json);
    // The factory takes own and shared records apart. With five elements in "items", one of them
    // null, and two shared items, it gets four own records and two shared ones.
    if (factory) {
        std::vector<ItemRecord> shared;
        shared.reserve(b.sharedItems.size());
        for (const auto& sharedItem : b.sharedItems)
            if (sharedItem) shared.push_back(recordOfShared(*sharedItem));
        b.setItems(
            factory->typedItems(b.id, itemRecords(json), b.dynamicOptions, std::move(shared)));
    }
    return building;
}

// Reaches the records that are in these lists at the time of the call and skips null entries. The
// pointer is stored without ownership, so the context has to outlive the building or be replaced
// by another call.
void Building::attach(const SessionContext* sessionContext) {
    context = sessionContext;
    const auto stamp = [sessionContext](const auto& records) {
        for (const auto& record : records)
            if (record) record->context = sessionContext;
    };
    stamp(items_);
    stamp(devices);
    stamp(floors);
    stamp(itemGroups);
    stamp(cameras);
}

Json Building::toJson() const {
    JsonDocumentWriter out;
    write(out);
    return out.take();
}

void Building::write(JsonWriter& out) const {
    out.beginObject();
    out.member("id", id);
    out.member("version", version);
    out.member("user_id", userId);
    out.member("device_id", deviceId);
    out.member("name", name);
    out.member("description", description);
    out.member("status", status);
    out.member("updateVersion", updateVersion);
    out.member("updateName", updateName);
    out.member("updateDescription", updateDescription);
    out.member("uv", uv);
    out.member("guest", guest);
    // A scene being recorded never survives a restart.
    out.member("scenarioMode", false);
    out.key("users").records(users);
    out.key("user");
    // The cast gives both arms the type void, as the conditional operator requires when one of
    // them is void.
    user ? user->write(out) : void(out.null());
    out.key("selectedFloor");
    selectedFloor ? out.value(selectedFloor->toJson()) : out.null();
    out.key("items").records(items_);
    out.key("floors").records(floors);
    out.key("regions").records(regions);
    out.key("devices").records(devices);
    out.key("cameras").records(cameras);
    out.key("cameraRegions").records(cameraRegions);
    // Scenes are written from their toDbJson form, so a change to how a scene is stored belongs
    // there.
    out.key("scenarios").records(scenarios, [&out](const Scenario& scene) -> JsonWriter& {
        return out.value(scene.toDbJson());
    });
    out.member("dynamicOptions", dynamicOptions.toJson());
    out.key("options");
    // A null written here reads back as an empty object.
    options ? out.value(*options) : out.null();
    out.key("itemGroups").records(itemGroups);
    out.key("itemGroupItems").records(itemGroupItems);
    out.key("sharedItems").records(sharedItems);
    out.member("isAdmin", isAdmin);
    out.member("shouldUpload", shouldUpload);
    out.member("isSelected", isSelected);
    out.member("users_version", usersVersion);
    out.endObject();
}

// Null entries are skipped. The name is returned as a copy, so it stays valid when the members
// change.
std::optional<std::string> Building::userName(std::int64_t memberId) const {
    for (const auto& member : users)
        if (member && member->id == memberId) return member->name;
    return std::nullopt;
}

} // namespace halvoro
