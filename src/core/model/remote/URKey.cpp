#include "core/model/remote/URKey.h"

#include "core/model/remote/RemoteJson.h"
#include "core/model/remote/URIds.h"

namespace halvoro {

URKey::URKey(URKeyType kind, QRandomGenerator& random) : tag(kind) {
    createId(random);
}

URKey URKey::fromJson(const Json& json) {
    const auto kind = urKeyTypeNamed(json::requiredText(json, "tag"));
    if (!kind) json::wrongType("tag", "a key kind");
    URKey key;
    key.tag = *kind;
    key.id = json::integer(json, "id");
    key.layId = json::requiredInteger(json, "layId");
    key.v = json::integer(json, "v");
    key.data = remotejson::integerList(json, "data");
    return key;
}

Json URKey::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["layId"] = layId;
    json["v"] = v;
    json["tag"] = urKeyTypeName(tag);
    json["data"] = data;
    return json;
}

void URKey::createId(QRandomGenerator& random) {
    id = drawRemoteRecordId(random);
}

} // namespace halvoro
