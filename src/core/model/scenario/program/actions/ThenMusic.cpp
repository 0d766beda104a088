/*
 * Reads, writes and words the music action and the volume action derived from it. Both share one
 * reader, one writer and one music entry; they differ in their code, picture and sentence. The
 * entry is created by the constructor and replaced only when the JSON brings one, which is why the
 * other methods use it without a null check.
 */
#include "core/model/scenario/program/actions/ThenMusic.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenMusic);
HALVORO_ACTION_KIND(ThenVolume);

namespace {

// "music", written first, carries the program's id: worked out, so not declared here.
constexpr json::Field<ThenMusic> thenMusicFields[] = {
    json::field<&Then::type, ThenMusic>("type", json::required),
    json::field<&Then::delay, ThenMusic>("delay"),
};

} // namespace

ThenMusic::ThenMusic() : ThenMusic(6) {}

// Both kinds are constructed through here, so each starts with a music entry of its own.
ThenMusic::ThenMusic(std::int64_t code) : Then(code), music(std::make_shared<ScenarioMusic>()) {}

ThenMusic::~ThenMusic() = default;

// The type and delay are read first; an absent or null "music" then leaves the entry the
// constructor made. The required "type" replaces the constructor's 6 or 8.
void ThenMusic::read(const Json& json, ThenMusic& record) {
    json::read(json, record, thenMusicFields);
    if (const Json* entry = json::find(json, "music"); entry && !entry->is_null())
        record.music = ScenarioMusic::fromJson(*entry);
}

std::unique_ptr<ThenMusic> ThenMusic::fromJson(const Json& json) {
    auto record = std::make_unique<ThenMusic>();
    read(json, *record);
    return record;
}

// "music" goes out before the table's members to keep the file's key order, and gets the program's
// id at each write because the record does not store it.
void ThenMusic::writeMembers(JsonWriter& out, std::string_view scenId) const {
    out.member("music", music->toJson(std::string(scenId)));
    json::writeMembers(out, *this, thenMusicFields);
}

std::string ThenMusic::playerTitle(const Building& building) const {
    const auto player = building.findItem(music->id);
    return player ? player->title() : std::string();
}

// Any play state other than kPlay, kVolumeOnly included, is worded as a stop.
std::string ThenMusic::generateString(const Building& building,
                                      const AppLocalizations& texts) const {
    const Language language = texts.language();
    const std::string_view prefix =
        music->playState == ScenarioMusic::kPlay
            ? textIn(language, "پخش آهنگ روی ", "Play song on ", "تشغيل الأغنية على ")
            : textIn(language, "توقف آهنگ روی ", "Stop song on ", "إيقاف الأغنية على ");
    return std::string(prefix) + playerTitle(building);
}

ThenVolume::ThenVolume() : ThenMusic(8) {}

std::unique_ptr<ThenVolume> ThenVolume::fromJson(const Json& json) {
    auto record = std::make_unique<ThenVolume>();
    read(json, *record);
    return record;
}

std::string ThenVolume::generateString(const Building& building,
                                       const AppLocalizations& texts) const {
    return std::string(
               textIn(texts.language(), "تنظیم صدا در ", "Set Volume in ", "ضبط الصوت في ")) +
           playerTitle(building);
}

} // namespace halvoro
