#include "core/model/items/security/SecurityNumber.h"

#include "core/support/JsonRead.h"

namespace halvoro {

SecurityNumber SecurityNumber::fromJson(const Json& json) {
    return {json::integer(json, "id"), json::integer(json, "call"), json::text(json, "mobile"),
            json::text(json, "name")};
}

void SecurityNumber::writeDB(JsonWriter& out) const {
    out.beginObject().member("id", id).member("mobile", mobile).member("call", call).endObject();
}

} // namespace halvoro
