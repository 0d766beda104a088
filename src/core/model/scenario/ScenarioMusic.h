#pragma once

#include "core/model/scenario/ScenarioOnlineMusic.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

// What a scene or action asks of one music player: play or stop, what, with which sound.
class ScenarioMusic {
public:
    // The player's item id.
    std::int64_t id = 0;
    // 2 play, 0 stop, 10 only set the volume.
    std::int64_t playState = 2;
    // The player's sound settings as an object ("input", "master", ...); none until chosen.
    JsonValue volume;
    // SD-card folder to play; "" for none.
    std::string dir;
    std::int64_t playMode = 0;
    std::int64_t shuffle = 0;
    std::int64_t port = 1;
    std::vector<ScenarioOnlineMusic> onlineMusics;

    // "playState", "dir", "playMode", "shuffle", "port" and "onlineMusics" are required; an
    // absent "volume" gives the players' default sound settings. Throws json::JsonReadError.
    static std::unique_ptr<ScenarioMusic> fromJson(const Json& json);
    // `scenId` is the id of the scene or program that holds the entry.
    Json toJson(const std::string& scenId) const;

    // The sound settings of a player that was never adjusted.
    static Json defaultVolume();
};

} // namespace halvoro
