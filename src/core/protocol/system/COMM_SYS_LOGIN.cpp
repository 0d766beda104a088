/*
 * Converts the direct board login between its fields and JSON. fromJson passes part of the reply
 * through the request constructor, then assigns the fields that constructor does not take, filling
 * gaps with defaults. toJson writes every key even for unset records, which appear as null.
 */
#include "core/protocol/system/COMM_SYS_LOGIN.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// The clock of a reply without "time": year 19, every other field 0.
LoginTime unsetClock() {
    LoginTime time;
    time.year = 19;
    return time;
}

// A default-built Json is null, so an unset record keeps its key in the body with a null value.
Json nullOr(const auto& record) {
    return record ? record->toJson() : Json();
}

} // namespace

COMM_SYS_LOGIN::COMM_SYS_LOGIN(std::int64_t usersVersion, std::string boardUid,
                               std::int64_t deviceUserId, bool administers,
                               std::string mobileNumber, std::int64_t homeId)
    : uv(usersVersion), uid(std::move(boardUid)), mobile(std::move(mobileNumber)), id(deviceUserId),
      buildingId(homeId), isAdmin(administers) {}

COMM_SYS_LOGIN COMM_SYS_LOGIN::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // Each of "uid" and "boardId" stands in for the other when absent.
    const std::string uid = json::text(json, "uid", json::text(json, "boardId"));
    // `uid` is passed as a copy, not moved, because the "boardId" fallback below reads it again.
    COMM_SYS_LOGIN login(json::integer(json, "uv"), uid, json::integer(json, "id"),
                         json::boolean(json, "isAdmin"), json::text(json, "mobile"),
                         json::integer(json, "buildingId"));
    // The constructor takes no result or tick, so both base fields are set afterwards.
    login.r = keys.r;
    login.tick = keys.tick;
    // With just "boardId": "A" in the reply, `uid` has already become "A" and both fields hold it;
    // with just "uid": "B", this fallback makes both "B".
    login.boardId = json::text(json, "boardId", uid);
    login.hv = json::text(json, "hv");
    login.sv = json::integer(json, "sv");
    login.name = json::text(json, "name");
    login.version = json::integer(json, "version");
    login.dv = json::integer(json, "dv");
    login.ota = json::boolean(json, "ota");
    login.firstLogin = json::boolean(json, "firstLogin");
    login.forceLogin = json::boolean(json, "forceLogin");
    const Json* time = json::optionalObject(json, "time");
    // Both records end up set after parsing, so a caller cannot tell an absent "time" or
    // "location" from one that holds the default values.
    login.time = time ? LoginTime::fromJson(*time) : unsetClock();
    const Json* location = json::optionalObject(json, "location");
    login.location = location ? LoginLocation::fromJson(*location) : LoginLocation();
    // A text that Qt cannot parse as an address gives a null address instead of throwing, and
    // toJson then writes "ip" as null.
    login.ip = QHostAddress(QString::fromStdString(json::text(json, "ip")));
    return login;
}

Json COMM_SYS_LOGIN::toJson() const {
    Json json{{"uv", uv},
              {"uid", uid},
              {"id", id},
              {"isAdmin", isAdmin},
              {"firstLogin", firstLogin},
              {"mobile", mobile},
              {"forceLogin", forceLogin},
              {"buildingId", buildingId},
              {"hv", hv},
              {"sv", sv},
              {"name", name},
              {"version", version},
              {"dv", dv},
              {"boardId", boardId},
              {"time", nullOr(time)},
              {"location", nullOr(location)},
              {"ip", ip.isNull() ? Json() : Json(ip.toString().toStdString())},
              {"ota", ota}};
    return appendBaseKeys(json);
}

} // namespace halvoro
