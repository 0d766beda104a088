#include "core/model/items/security/SecurityNumber.h"

#include "core/support/JsonRead.h"

namespace halvoro {

SecurityNumber SecurityNumber::fromJson(const Json& json) {
    return {json::integer(json, "id"), json::integer(json, "call"), json::text(json, "mobile"),
            json::text(json, "name")};
}

Json SecurityNumber::toDBJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["mobile"] = mobile;
    json["call"] = call;
    return json;
}

} // namespace halvoro
