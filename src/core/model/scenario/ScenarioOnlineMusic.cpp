#include "core/model/scenario/ScenarioOnlineMusic.h"

#include "core/support/JsonRead.h"

namespace halvoro {

ScenarioOnlineMusic ScenarioOnlineMusic::fromJson(const Json& json) {
    if (!json.is_object()) throw json::JsonReadError("an online list is not an object");
    ScenarioOnlineMusic list;
    list.listId = json::integer(json, "listId");
    list.listType = json::integer(json, "listType");
    return list;
}

Json ScenarioOnlineMusic::toJson() const {
    return Json{{"listId", listId}, {"listType", listType}};
}

} // namespace halvoro
