/*
 * Reads a board's identity report into its fields and writes them back under the same keys. The
 * base keys construct the object, then each field is checked and assigned in turn, so a single
 * missing key throws and no partly filled report is returned.
 */
#include "core/protocol/system/COMM_SYS_GET_INFO.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_SYS_GET_INFO COMM_SYS_GET_INFO::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    COMM_SYS_GET_INFO info(keys.r, keys.tick);
    info.hv = json::requiredText(json, "hv");
    info.sv = json::requiredInteger(json, "sv");
    info.name = json::requiredText(json, "name");
    info.ip = json::requiredText(json, "ip");
    info.version = json::requiredInteger(json, "version");
    info.dv = json::requiredInteger(json, "dv");
    info.uv = json::requiredInteger(json, "uv");
    info.uid = json::requiredText(json, "uid");
    info.id = json::requiredInteger(json, "id");
    // "boardId" and "uid" are each required here; neither stands in for the other, as they do in
    // COMM_SYS_LOGIN.
    info.boardId = json::requiredText(json, "boardId");
    info.com = json::requiredInteger(json, "com");
    return info;
}

Json COMM_SYS_GET_INFO::toJson() const {
    Json json{{"hv", hv},           {"sv", sv},           {"name", name}, {"ip", ip},
              {"version", version}, {"dv", dv},           {"uv", uv},     {"uid", uid},
              {"id", id},           {"boardId", boardId}, {"com", com}};
    return appendBaseKeys(json);
}

} // namespace halvoro
