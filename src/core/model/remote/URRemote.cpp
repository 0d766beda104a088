#include "core/model/remote/URRemote.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteJson.h"
#include "core/model/remote/URIds.h"
#include "core/model/session/SessionContext.h"

namespace halvoro {

namespace {

// Any JSON value in its text form: a text as it is, a number in decimal.
std::string remoteIdText(const Json& json) {
    const Json* value = json::find(json, "id");
    if (!value || value->is_null()) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

RemoteType remoteType(const Json& json) {
    const Json* value = json::find(json, "type");
    if (!value || value->is_null()) return RemoteType::IR;
    const auto type = remoteTypeNamed(json::requiredText(json, "type"));
    if (!type) json::wrongType("type", "a remote type");
    return *type;
}

std::optional<ACCode> acCode(const Json& json) {
    const Json* value = json::find(json, "code");
    if (!value || value->is_null()) return std::nullopt;
    return ACCode::fromJson(*value);
}

std::vector<Json> acButtonList(const Json& json) {
    const Json* list = remotejson::listOrNone(json, "acButtons");
    return list ? list->get<std::vector<Json>>() : std::vector<Json>();
}

} // namespace

URRemote::URRemote(std::int64_t ofBuilding, std::int64_t ofItem, std::string named,
                   std::int64_t inRegion, QRandomGenerator& random)
    : itemId(ofItem), name(std::move(named)), regionId(inRegion), buildingId(ofBuilding) {
    createId(random);
}

URRemote URRemote::fromJson(const Json& json) {
    json::requireObject(json, "remote");
    URRemote r{Unnumbered()};
    r.id = remoteIdText(json);
    r.itemId = json::requiredInteger(json, "itemId");
    r.viewType = json::requiredInteger(json, "viewType");
    r.typeName = json::requiredText(json, "typeName");
    r.brand = json::requiredText(json, "brand");
    r.brandId = json::requiredInteger(json, "brandId");
    r.frameId = json::requiredInteger(json, "frameId");
    r.frameName = json::requiredText(json, "frameName");
    r.name = json::requiredText(json, "name");
    r.regionId = json::requiredInteger(json, "regionId");
    r.buildingId = json::requiredInteger(json, "buildingId");
    r.freq = json::requiredInteger(json, "freq");
    r.opt = json::integer(json, "opt");
    r.version = json::requiredInteger(json, "version");
    r.learn = json::requiredBoolean(json, "learn");
    r.loaded = json::requiredBoolean(json, "loaded");
    r.bits = json::integer(json, "bits");
    r.hasFooter = json::requiredBoolean(json, "hasFooter");
    r.header = remotejson::integerList(json, "header");
    r.one = remotejson::integerList(json, "one");
    r.zero = remotejson::integerList(json, "zero");
    r.footer = remotejson::integerList(json, "footer");
    r.type = remoteType(json);
    r.ac = json::boolean(json, "ac");
    r.isRaw = json::boolean(json, "isRaw");
    r.deepLearn = json::boolean(json, "deepLearn");
    r.acButtons = acButtonList(json);
    r.code = acCode(json);
    r.rows = remotejson::recordList(json, "rows", &URRow::fromJson);
    return r;
}

Json URRemote::toJson() const {
    Json rowList = Json::array();
    for (const URRow& row : rows)
        rowList.push_back(row.toJson());
    Json json = Json::object();
    json["id"] = id;
    json["itemId"] = itemId;
    json["viewType"] = viewType;
    json["typeName"] = typeName;
    json["brand"] = brand;
    json["brandId"] = brandId;
    json["frameId"] = frameId;
    json["frameName"] = frameName;
    json["name"] = name;
    json["regionId"] = regionId;
    json["buildingId"] = buildingId;
    json["freq"] = freq;
    json["opt"] = opt;
    json["version"] = version;
    json["learn"] = learn;
    json["loaded"] = loaded;
    json["bits"] = bits;
    json["hasFooter"] = hasFooter;
    json["header"] = header;
    json["one"] = one;
    json["zero"] = zero;
    json["footer"] = footer;
    json["type"] = remoteTypeName(type);
    json["ac"] = ac;
    json["isRaw"] = isRaw;
    json["deepLearn"] = deepLearn;
    json["acButtons"] = acButtons;
    json["code"] = code ? code->toJson() : Json();
    json["rows"] = std::move(rowList);
    return json;
}

void URRemote::createId(QRandomGenerator& random) {
    id = std::to_string(drawRemoteRecordId(random));
}

bool URRemote::fillMissingIds(QRandomGenerator& random) {
    bool given = false;
    if (id.empty()) {
        createId(random);
        given = true;
    }
    for (URRow& row : rows)
        for (URLayout& group : row.layouts)
            for (URKey& key : group.keys)
                if (key.id == 0) {
                    key.createId(random);
                    given = true;
                }
    return given;
}

std::shared_ptr<Building> URRemote::getBuilding(const SessionContext* context) const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findBuilding(buildingId) : nullptr;
}

std::shared_ptr<UniversalRemote> URRemote::getRemote(const SessionContext* context) const {
    const auto building = getBuilding(context);
    return building ? findUniversalRemote(*building, itemId) : nullptr;
}

bool URRemote::isvalid(const SessionContext* context) const {
    return getRemote(context) != nullptr;
}

URRemote URRemote::generateSingleRowRemote(std::int64_t newViewType, std::string newName,
                                           URLayout group, QRandomGenerator& random) const {
    URRemote remote(buildingId, itemId, std::move(newName), regionId, random);
    remote.viewType = newViewType;
    remote.deepLearn = deepLearn;
    remote.isRaw = isRaw;
    remote.type = type;
    URRow row;
    row.layouts.push_back(std::move(group));
    remote.rows.push_back(std::move(row));
    return remote;
}

} // namespace halvoro
