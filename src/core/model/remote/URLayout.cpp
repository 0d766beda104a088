#include "core/model/remote/URLayout.h"

#include "core/model/remote/RemoteJson.h"
#include "core/model/remote/URIds.h"

namespace halvoro {

URLayout URLayout::fromType(URLayouts kind, const QDateTime& madeAt, QRandomGenerator& random) {
    URLayout group;
    group.id = keyGroupId(madeAt);
    group.kind = kind;
    group.flex = urLayoutsFlex(kind);
    for (const URKeyType key : urLayoutsDefaultKeys(kind))
        group.keys.emplace_back(key, random);
    return group;
}

URLayout URLayout::fromJson(const Json& json) {
    const auto kind = urLayoutsNamed(json::requiredText(json, "type"));
    if (!kind) json::wrongType("type", "a key group kind");
    URLayout group;
    group.kind = *kind;
    group.id = json::requiredText(json, "id");
    group.flex = json::requiredInteger(json, "flex");
    group.buttonText = json::requiredText(json, "buttonText");
    group.keys = remotejson::recordList(json, "keys", &URKey::fromJson);
    return group;
}

Json URLayout::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["type"] = type();
    Json keyList = Json::array();
    for (const URKey& key : keys)
        keyList.push_back(key.toJson());
    json["keys"] = std::move(keyList);
    json["flex"] = flex;
    json["buttonText"] = buttonText;
    return json;
}

} // namespace halvoro
