/*
 * Converts the broker login between its fields and JSON. fromJson tolerates absent keys: it
 * constructs the object from the versions, id and base keys, then overwrites the remaining fields
 * one by one. toJson writes the flat fields and leaves the rest to appendBaseKeys.
 */
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"

#include "core/protocol/ReplyKeys.h"
#include "core/protocol/system/LoginTime.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_MQTT_LOGIN::COMM_MQTT_LOGIN(std::int64_t databaseVersion, std::int64_t deviceUserId,
                                 std::int64_t usersVersion, std::optional<std::int64_t> result,
                                 std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), id(deviceUserId), dv(databaseVersion), uv(usersVersion) {}

COMM_MQTT_LOGIN COMM_MQTT_LOGIN::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json, 0);
    COMM_MQTT_LOGIN login(json::integer(json, "dv"), json::integer(json, "id"),
                          json::integer(json, "uv"), keys.r, keys.tick);
    login.sv = json::integer(json, "sv");
    login.ota = json::boolean(json, "ota");
    // The -1 has to be assigned explicitly, because the constructor has just left `conType` at the
    // request's 2.
    login.conType = json::integer(json, "conType", -1);
    login.boardId = json::text(json, "boardId");
    login.deviceName = json::text(json, "deviceName");
    // Parsed for its checks alone: the result is dropped, but a malformed clock still throws and
    // rejects the whole reply.
    if (const Json* time = json::optionalObject(json, "time")) LoginTime::fromJson(*time);
    if (const Json* location = json::optionalObject(json, "location"))
        login.location = LoginLocation::fromJson(*location);
    return login;
}

Json COMM_MQTT_LOGIN::toJson() const {
    Json json{{"id", id},   {"dv", dv},           {"uv", uv},           {"sv", sv},
              {"ota", ota}, {"conType", conType}, {"boardId", boardId}, {"deviceName", deviceName}};
    return appendBaseKeys(json);
}

} // namespace halvoro
