/*
 * Reads and writes a reference to an online list, its id and kind, through one field table shared
 * by both directions.
 */
#include "core/model/scenario/ScenarioOnlineMusic.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

constexpr json::Field<ScenarioOnlineMusic> onlineMusicFields[] = {
    json::field<&ScenarioOnlineMusic::listId>("listId"),
    json::field<&ScenarioOnlineMusic::listType>("listType"),
};

} // namespace

ScenarioOnlineMusic ScenarioOnlineMusic::fromJson(const Json& json) {
    // Checked before the fields, so null or an array is refused with a message of its own.
    if (!json.is_object()) throw json::JsonReadError("an online list is not an object");
    ScenarioOnlineMusic list;
    json::read(json, list, onlineMusicFields);
    return list;
}

Json ScenarioOnlineMusic::toJson() const {
    return json::toJson(*this, onlineMusicFields);
}

} // namespace halvoro
