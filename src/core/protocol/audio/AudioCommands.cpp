/*
 * Turns a player's playback requests into JSON bodies and reads the progress, skip and play-mode
 * messages back from received JSON. A toJson writes the message's own keys and lets appendBaseKeys
 * finish the body, except for COMM_AUDIO_SYNC, whose key order has "r" in the middle. Each
 * fromJson takes "r" and "tick" through ReplyKeys first, which also rejects a body that is not an
 * object, and then reads the message's own keys.
 */
#include "core/protocol/audio/AudioCommands.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

Json COMM_AUDIO_PAUSE::toJson() const {
    Json json{{"port", port}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_RESUME::toJson() const {
    Json json{{"id", id}, {"port", port}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_SEEK::toJson() const {
    Json json{{"position", position}, {"port", port}};
    return appendBaseKeys(json);
}

COMM_AUDIO_PROGRESS::COMM_AUDIO_PROGRESS(std::int64_t itemId, std::int64_t playerPort,
                                         std::int64_t playSource, std::string filePath,
                                         std::int64_t atPosition,
                                         std::optional<std::int64_t> result,
                                         std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), source(playSource), position(atPosition),
      path(std::move(filePath)), id(itemId), port(playerPort) {}

// The body's "user" is not read, so the result keeps 0 there.
COMM_AUDIO_PROGRESS COMM_AUDIO_PROGRESS::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // The order here is the constructor's (id, port, source, path, position), not that of the JSON
    // keys. Most are plain integers, so a swap would compile and mix up the values. A missing
    // "position" gives 0, not the constructor's default of 1.
    return COMM_AUDIO_PROGRESS(json::integer(json, "id"), json::integer(json, "port"),
                               json::integer(json, "source"), json::text(json, "path"),
                               json::integer(json, "position"), keys.r, keys.tick);
}

Json COMM_AUDIO_PROGRESS::toJson() const {
    Json json{
        {"source", source}, {"position", position}, {"path", path}, {"id", id}, {"port", port}};
    return appendBaseKeys(json);
}

COMM_AUDIO_SET_OPTIONS::COMM_AUDIO_SET_OPTIONS(std::int64_t playerPort,
                                               const SoundLevels& soundLevels)
    : levels(soundLevels), port(playerPort) {}

Json COMM_AUDIO_SET_OPTIONS::toJson() const {
    // The array counts from 0 and the keys from 1: ch[0] is "ch1" and ch[3] is "ch4".
    Json json{{"treble", levels.treble}, {"bass", levels.bass}, {"input", levels.input},
              {"master", levels.master}, {"ch1", levels.ch[0]}, {"ch2", levels.ch[1]},
              {"ch3", levels.ch[2]},     {"ch4", levels.ch[3]}, {"port", port}};
    return appendBaseKeys(json);
}

COMM_AUDIO_NEXT::COMM_AUDIO_NEXT(std::int64_t forward, std::int64_t playerPort,
                                 std::optional<std::int64_t> result,
                                 std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), next(forward), port(playerPort) {}

COMM_AUDIO_NEXT COMM_AUDIO_NEXT::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // Unlike in COMM_AUDIO_PROGRESS, a missing key throws here, so it can't pass for "next" 0, a
    // skip back, or for port 0.
    return COMM_AUDIO_NEXT(json::requiredInteger(json, "next"), json::requiredInteger(json, "port"),
                           keys.r, keys.tick);
}

Json COMM_AUDIO_NEXT::toJson() const {
    Json json{{"next", next}, {"port", port}};
    return appendBaseKeys(json);
}

COMM_AUDIO_PLAY_MODE::COMM_AUDIO_PLAY_MODE(std::int64_t mode, std::int64_t playerPort,
                                           std::int64_t shuffled,
                                           std::optional<std::int64_t> result,
                                           std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), playMode(mode), shuffle(shuffled), port(playerPort) {}

COMM_AUDIO_PLAY_MODE COMM_AUDIO_PLAY_MODE::afterMode(std::int64_t currentMode,
                                                     std::int64_t playerPort) {
    // Modes 0, 1 and 2 step to 1, 2 and 3; 3 and anything above it wrap to 0, so an unexpectedly
    // high mode restarts the cycle.
    const std::int64_t nextMode = currentMode >= kShuffleMode ? 0 : currentMode + 1;
    // Mode 3 is not sent as a "playMode": from mode 2 the request is "playMode" 0 with "shuffle"
    // 1. The other steps send "shuffle" 0, so leaving mode 3 also turns shuffling off.
    if (nextMode == kShuffleMode) return COMM_AUDIO_PLAY_MODE(0, playerPort, 1);
    return COMM_AUDIO_PLAY_MODE(nextMode, playerPort, 0);
}

COMM_AUDIO_PLAY_MODE COMM_AUDIO_PLAY_MODE::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // The constructor takes the port between mode and shuffle, while the JSON has it last.
    return COMM_AUDIO_PLAY_MODE(json::requiredInteger(json, "playMode"),
                                json::requiredInteger(json, "port"),
                                json::requiredInteger(json, "shuffle"), keys.r, keys.tick);
}

Json COMM_AUDIO_PLAY_MODE::toJson() const {
    Json json{{"playMode", playMode}, {"shuffle", shuffle}, {"port", port}};
    return appendBaseKeys(json);
}

COMM_AUDIO_SYNC::COMM_AUDIO_SYNC(std::int64_t playerPort, bool on,
                                 std::vector<std::int64_t> players)
    : port(playerPort), sync(on), syncedPlayers(std::move(players)) {}

Json COMM_AUDIO_SYNC::toJson() const {
    // Written out by hand because appendBaseKeys can only add "r", "tick" and "user" together at
    // the end, and here "r" comes before "syncedPlayers". A new base key would have to be added
    // here too. "sync" goes out as true or false, not as 1 or 0 like "shuffle".
    return Json{{"port", port}, {"sync", sync}, {"r", r}, {"syncedPlayers", syncedPlayers},
                {"tick", tick}, {"user", user}};
}

// The explicit 0 is needed for "r": without a result the base would set -1.
COMM_AUDIO_DOWNLOAD::COMM_AUDIO_DOWNLOAD(std::int64_t songId, std::string songUrl,
                                         std::string songName, std::int64_t playerPort)
    : Command(0, 0), id(songId), url(std::move(songUrl)), name(std::move(songName)),
      port(playerPort) {}

Json COMM_AUDIO_DOWNLOAD::toJson() const {
    Json json{{"id", id}, {"url", url}, {"name", name}, {"port", port}};
    return appendBaseKeys(json);
}

Json COMM_AUDIO_STOP_STREAM::toJson() const {
    Json json{{"id", id}, {"port", port}};
    return appendBaseKeys(json);
}

} // namespace halvoro
