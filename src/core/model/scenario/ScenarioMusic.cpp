/*
 * Keeps one player's part of a scene and converts it to and from JSON. The play mode is stored as
 * two numbers: getPlayModeType reads them as one mode, while the constructor and advancePlayMode
 * change them through setPlayMode, which writes both together. The holder's id is not stored here
 * but handed to toJson by whoever writes the entry.
 */
#include "core/model/scenario/ScenarioMusic.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/JsonFields.h"

namespace halvoro {
namespace {

// "scenId", written between them, is the holder's id: worked out, read and dropped.
constexpr json::Field<ScenarioMusic> scenarioMusicHead[] = {
    json::field<&ScenarioMusic::id>("id"),
};
constexpr json::Field<ScenarioMusic> scenarioMusicTail[] = {
    json::field<&ScenarioMusic::playState>("playState", json::required),
    json::field<&ScenarioMusic::volume>("volume"), // absent or null: the players' defaults
    json::field<&ScenarioMusic::dir>("dir", json::required),
    json::field<&ScenarioMusic::playMode>("playMode", json::required),
    json::field<&ScenarioMusic::shuffle>("shuffle", json::required),
    json::field<&ScenarioMusic::port>("port", json::required),
    json::field<&ScenarioMusic::onlineMusics>("onlineMusics", json::required),
};

} // namespace

ScenarioMusic::ScenarioMusic(const MusicPlayer& musicPlayer)
    : id(musicPlayer.id), volume(musicPlayer.volume), dir(musicPlayer.sdPath),
      port(musicPlayer.on) {
    // Called in the body because shuffle has to be split over two fields. `playState` stays kPlay
    // and `onlineMusics` empty.
    setPlayMode(musicPlayer.playMode);
}

std::unique_ptr<ScenarioMusic> ScenarioMusic::fromJson(const Json& json) {
    if (!json.is_object()) throw json::JsonReadError("a music entry is not an object");
    auto music = std::make_unique<ScenarioMusic>();
    json::read(json, *music, scenarioMusicHead);
    json::text(json, "scenId");
    json::read(json, *music, scenarioMusicTail);
    return music;
}

Json ScenarioMusic::toJson(const std::string& scenId) const {
    JsonDocumentWriter out;
    out.beginObject();
    json::writeMembers(out, *this, scenarioMusicHead);
    out.member("scenId", scenId);
    json::writeMembers(out, *this, scenarioMusicTail);
    out.endObject();
    return out.take();
}

std::optional<PlayModeType> ScenarioMusic::getPlayModeType() const {
    // Tested first, so a `shuffle` of 1 wins whatever `playMode` holds, even a position out of
    // range.
    if (shuffle == 1) return PlayModeType::shuffle;
    if (playMode < 0 || playMode > std::int64_t(PlayModeType::shuffle)) return std::nullopt;
    return PlayModeType(playMode);
}

void ScenarioMusic::advancePlayMode() {
    // Turns the stored pair back into one position: a shuffled entry (0 and 1) counts as the last
    // mode, so the step wraps to 0 and is stored as 0 and 0.
    const std::int64_t current =
        playMode == 0 && shuffle == 1 ? std::int64_t(PlayModeType::shuffle) : playMode;
    const std::int64_t next = current < std::int64_t(PlayModeType::shuffle) ? current + 1 : 0;
    setPlayMode(PlayModeType(next));
}

void ScenarioMusic::setPlayMode(PlayModeType mode) {
    const bool shuffled = mode == PlayModeType::shuffle;
    playMode = shuffled ? 0 : std::int64_t(mode);
    shuffle = shuffled ? 1 : 0;
}

} // namespace halvoro
