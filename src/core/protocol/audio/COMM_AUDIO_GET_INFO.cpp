/*
 * Turns a player's state report into fields, and writes the request that asks for it, which
 * carries the port and the base keys. `fromJson` reads key by key, so the first mistyped one
 * throws and no partly filled state gets out.
 */
#include "core/protocol/audio/COMM_AUDIO_GET_INFO.h"

#include "core/protocol/ReplyKeys.h"
#include "core/protocol/audio/AudioReplyRead.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_AUDIO_GET_INFO::COMM_AUDIO_GET_INFO(std::int64_t playerPort,
                                         std::optional<std::int64_t> result,
                                         std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), port(playerPort) {}

COMM_AUDIO_GET_INFO COMM_AUDIO_GET_INFO::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // The defaults passed to the readers here replace the members' own initial values, so a
    // default changed in the class has to be changed here too.
    COMM_AUDIO_GET_INFO info(json::integer(json, "port", 1), keys.r, keys.tick);
    info.source = json::integer(json, "source", 1);
    info.position = json::integer(json, "position", 1);
    info.path = json::text(json, "path");
    info.name = audio::songName(json, "name");
    info.cover = json::text(json, "cover");
    info.id = json::integer(json, "id");
    info.onlineSongId = json::integer(json, "onlineSongId");
    // Called for its type check alone: a mistyped "sourceIp" still rejects the reply.
    json::integer(json, "sourceIp");
    info.playState = json::integer(json, "playState");
    info.playMode = json::integer(json, "playMode", 1);
    info.shuffle = json::integer(json, "shuffle");
    // Without the object, `volume` keeps its initial empty value.
    if (const Json* volume = json::optionalObject(json, "volume")) info.volume = *volume;
    info.hasBT = json::boolean(json, "hasBT", true);
    info.ssp = json::integer(json, "ssp");
    info.syncedPlayers = audio::integerList(json, "syncedPlayers");
    info.syncSupportItems = audio::integerList(json, "syncSupportItems");
    info.syncedItem = json::integer(json, "syncedItem", -1);
    info.sync = json::boolean(json, "sync");
    return info;
}

Json COMM_AUDIO_GET_INFO::toJson() const {
    Json json{{"port", port}};
    return appendBaseKeys(json);
}

} // namespace halvoro
