#pragma once

#include "core/protocol/Command.h"
#include "core/support/JsonValue.h"

#include <string>
#include <vector>

namespace halvoro {

// Asks a player for its whole state; its reply is that state.
class COMM_AUDIO_GET_INFO : public Command {
public:
    explicit COMM_AUDIO_GET_INFO(std::int64_t playerPort,
                                 std::optional<std::int64_t> result = std::nullopt,
                                 std::optional<std::int64_t> boardTick = std::nullopt);

    // The player's state. Missing or null keys take the defaults below ("r" -1); every "%20" of
    // "name" becomes a blank; "sourceIp" is checked but not kept. A key of the wrong type throws
    // json::JsonReadError.
    static COMM_AUDIO_GET_INFO fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_GET_INFO; }
    // {"port", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t source = 1;
    // Thousandths of the current track.
    std::int64_t position = 1;
    std::string path;
    std::string name;
    std::string cover;
    std::int64_t id = 0;
    std::int64_t onlineSongId = 0;
    // 2 playing.
    std::int64_t playState = 0;
    std::int64_t playMode = 1;
    std::int64_t shuffle = 0;
    std::int64_t port = 1;
    // The "volume" object, for the player's volume reader; none when the reply has none.
    JsonValue volume;
    bool hasBT = true;
    std::int64_t ssp = 0;
    std::vector<std::int64_t> syncedPlayers;
    std::vector<std::int64_t> syncSupportItems;
    std::int64_t syncedItem = -1;
    bool sync = false;
};

} // namespace halvoro
