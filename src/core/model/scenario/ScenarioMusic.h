#pragma once

#include "core/model/items/musicplayer/PlayModeType.h"
#include "core/model/items/musicplayer/Volume.h"
#include "core/model/scenario/ScenarioOnlineMusic.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class MusicPlayer;

// What a scene or action asks of one music player: play or stop, what, with which sound.
class ScenarioMusic {
public:
    static constexpr std::int64_t kPlay = 2;
    static constexpr std::int64_t kStop = 0;
    // A volume action's: only the sound settings.
    static constexpr std::int64_t kVolumeOnly = 10;

    // For no player yet.
    ScenarioMusic() = default;
    // For `musicPlayer` as it plays now: its item id and port, its SD-card folder, its play mode
    // and its sound settings. The settings are copied: a change the player hears later (its
    // volume sheet, a board report) does not alter a scene already composed.
    explicit ScenarioMusic(const MusicPlayer& musicPlayer);

    // The player's item id.
    std::int64_t id = 0;
    // kPlay, kStop or kVolumeOnly.
    std::int64_t playState = kPlay;
    // The sound settings to apply; an entry made for no player holds the players' defaults.
    Volume volume;
    // SD-card folder to play; "" for none.
    std::string dir;
    // The position of a PlayModeType other than shuffle, which is `shuffle` 1 with 0 here.
    std::int64_t playMode = 0;
    std::int64_t shuffle = 0;
    // The player's output (its sound area).
    std::int64_t port = 1;
    std::vector<ScenarioOnlineMusic> onlineMusics;

    // "playState", "dir", "playMode", "shuffle", "port" and "onlineMusics" are required; an
    // absent "volume" gives the players' default sound settings. Throws json::JsonReadError.
    static std::unique_ptr<ScenarioMusic> fromJson(const Json& json);
    // `scenId` is the id of the scene or program that holds the entry.
    Json toJson(const std::string& scenId) const;

    // Shuffle when `shuffle` is 1, else the mode at `playMode`; none for a position past them.
    std::optional<PlayModeType> getPlayModeType() const;
    // The next play mode: repeat_all, repeat_one, list, shuffle and round again.
    void advancePlayMode();
    // Sets the mode as the entry keeps it.
    void setPlayMode(PlayModeType mode);
};

} // namespace halvoro
