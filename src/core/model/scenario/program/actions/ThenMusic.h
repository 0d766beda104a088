#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

class ScenarioMusic;

// Plays or stops music on one player, with the source, sound and play mode of its music. Code 6.
class ThenMusic : public Then {
public:
    ThenMusic();
    ~ThenMusic() override;
    // Reads "type", a required integer, "delay", an integer (absent or null: 0), and "music", a
    // music entry (absent or null: one for no player yet). Throws json::JsonReadError.
    static std::unique_ptr<ThenMusic> fromJson(const Json& json);

    // What to do with which player; never null. The music dialog edits this very entry.
    std::shared_ptr<ScenarioMusic> music;

    // "music" (written with the program's id), "type", "delay".
    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // "Play song on" when the music plays, else "Stop song on", and the player's title; nothing
    // after it when the player has left the building.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Music"; }

protected:
    explicit ThenMusic(std::int64_t code);
    // Reads `json` into `record`, as fromJson says.
    static void read(const Json& json, ThenMusic& record);
    // The title of the player the music names; "" when the building has none of its id.
    std::string playerTitle(const Building& building) const;
};

// Sets a player's volume, input and tone only: its music's play state is kVolumeOnly once the
// dialog saved it. Code 8.
class ThenVolume final : public ThenMusic {
public:
    ThenVolume();
    static std::unique_ptr<ThenVolume> fromJson(const Json& json);

    // "Set Volume in" and the player's title; nothing after it when the player has left the
    // building.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "AmplifierOn"; }
};

} // namespace halvoro
