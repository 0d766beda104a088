// The music and volume actions: their file form, written with the program's id, and their
// sentences.
#include "ProgramCases.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/model/scenario/program/actions/ThenMusic.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::en;
using test::fa;

// Pins how the music and volume actions are read, written and described. Both wrap the same kind
// of music entry, and writing takes the program's id, which ends up in that entry. The helper
// musicOf builds entries for the form and sentence tests, while this constant is the volume block
// expected when no music was given. Actions are mostly made through the Then factory, where the
// type code decides which kind comes back.
constexpr const char* kDefaultVolume =
    R"({"input":0,"master":31,"bass":8,"treble":8,"ch1":100,"ch2":100,"ch3":100,"ch4":100,)"
    R"("ch1Enabled":true,"ch2Enabled":true,"ch3Enabled":true,"ch4Enabled":true})";

// A music entry as the file holds it, held by the program `scenId`.
std::string musicOf(const std::string& scenId, const std::string& playState = "2",
                    const std::string& dir = R"("/1:/Jazz")") {
    // The play state and the folder are inserted as raw JSON, so a caller brings its own quotes:
    // "2" becomes a number, "\"2\"" a string and "null" a null. That lets one helper build both
    // good and mistyped entries.
    return R"({"id":40,"scenId":")" + scenId + R"(","playState":)" + playState +
           R"(,"volume":{"input":1,"master":20,"bass":6,"treble":9,"ch1":90,"ch2":80,"ch3":70,)"
           R"("ch4":60,"ch1Enabled":true,"ch2Enabled":false,"ch3Enabled":true,"ch4Enabled":)"
           R"(false},"dir":)" +
           dir +
           R"(,"playMode":2,"shuffle":0,"port":3,"onlineMusics":[{"listId":12,"listType":1}]})";
}

// A map through the action factory, and what it writes as the program 1717171717's; null when
// the read must fail.
struct MusicForm {
    // JSON text handed to the factory.
    std::string read;
    // Exact dump expected, key order included; an empty string marks a map that must be refused.
    std::string written;
};

TEST(MusicActions, ReadWhatTheyWriteWithTheProgramsIdInTheFilesOrderAndRefuseMistypedKeys) {
    // The entry an action makes for itself: player 0, play state 2, port 1 and no songs. The same
    // text serves the default objects and the rows where "music" is absent or null.
    const std::string fresh = R"({"id":0,"scenId":"1717171717","playState":2,"volume":)" +
                              std::string(kDefaultVolume) +
                              R"(,"dir":"","playMode":0,"shuffle":0,"port":1,"onlineMusics":[]})";
    EXPECT_EQ(ThenMusic().toJson("1717171717").dump(),
              R"({"music":)" + fresh + R"(,"type":6,"delay":0})");
    EXPECT_EQ(ThenVolume().toJson("1717171717").dump(),
              R"({"music":)" + fresh + R"(,"type":8,"delay":0})");
    // The first row shows the id being replaced: it is read with "99" and written with
    // "1717171717", the id passed to toJson. A null is accepted for "music" and "delay" as if they
    // were absent, but not for the entry's own "dir".
    const MusicForm forms[] = {
        // The music's "scenId" is its program's, whatever the file held.
        {R"({"music": )" + musicOf("99") + R"(, "type": 6, "delay": 2500})",
         R"({"music":)" + musicOf("1717171717") + R"(,"type":6,"delay":2500})"},
        {R"({"delay": 0, "type": 8, "music": )" + musicOf("1", "10", R"("")") + "}",
         R"({"music":)" + musicOf("1717171717", "10", R"("")") + R"(,"type":8,"delay":0})"},
        // Without "music", or with null: one for no player yet; without "delay": 0.
        {R"({"type": 6})", R"({"music":)" + fresh + R"(,"type":6,"delay":0})"},
        {R"({"type": 8, "music": null, "delay": null})",
         R"({"music":)" + fresh + R"(,"type":8,"delay":0})"},
        {R"({"type": 6, "delay": "0"})", ""},
        {R"({"type": 6, "delay": 1.5})", ""},
        {R"({"type": 6, "music": []})", ""},
        {R"({"type": 6, "music": "40"})", ""},
        // The music's own refusals: a required key absent or mistyped.
        {R"({"type": 6, "music": {"id": 40}})", ""},
        {R"({"type": 6, "music": )" + musicOf("1", "\"2\"") + "}", ""},
        {R"({"type": 6, "music": )" + musicOf("1", "2", "null") + "}", ""},
    };
    for (const MusicForm& form : forms) {
        SCOPED_TRACE(form.read);
        const Json map = parseJson(form.read);
        // A refused map yields no action, so the steps after the throw check are skipped.
        if (form.written.empty()) {
            EXPECT_THROW(Then::fromJson(map), json::JsonReadError);
            continue;
        }
        const auto record = Then::fromJson(map);
        const Json written = record->toJson("1717171717");
        EXPECT_EQ(written.dump(), form.written);
        // Reads the written form again and expects the same text, so writing loses nothing that a
        // second read and write would show.
        EXPECT_EQ(Then::fromJson(written)->toJson("1717171717").dump(), form.written);
    }
    // The kind reads "type" as required.
    EXPECT_THROW(ThenMusic::fromJson(parseJson(R"({"delay": 0})")), json::JsonReadError);
    EXPECT_THROW(ThenVolume::fromJson(parseJson(R"({"type": "8"})")), json::JsonReadError);
}

// A map holding nothing but its type still gives a usable action: the music entry is created, not
// left null, and its player id is 0.
TEST(MusicActions, CodeEightIsAVolumeActionWithAMusicForNoPlayerYet) {
    const auto volume = Then::fromJson(parseJson(R"({"type": 8})"));
    const auto* read = dynamic_cast<const ThenVolume*>(volume.get());
    // Stops the test here if the cast failed, since the lines below dereference the pointer. The
    // same holds for the music check further down.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->delay, 0);
    ASSERT_NE(read->music, nullptr);
    EXPECT_EQ(read->music->id, 0);
    EXPECT_EQ(read->getIcon(), "AmplifierOn");
    const auto music = Then::fromJson(parseJson(R"({"type": 6})"));
    // Code 6 must give a plain music action, not a volume one; both casts are needed to tell the
    // kinds apart.
    EXPECT_EQ(dynamic_cast<const ThenVolume*>(music.get()), nullptr);
    EXPECT_NE(dynamic_cast<const ThenMusic*>(music.get()), nullptr);
    EXPECT_EQ(music->getIcon(), "Music");
}

TEST(MusicActions, SayWhatTheyDoOnThePlayerAndNothingAfterTheirWordsWhenItIsGone) {
    Building building;
    test::addNamedItems(building, {{ItemTypes::musicPlayer, 40, "Lounge"}});
    // For code 6 the play state chooses between play and stop; for code 8 it changes nothing, as
    // the kStop row shows. When the player is missing, ids 99 and 0, the sentence breaks off after
    // its preposition and keeps the blank: "Play song on ".
    const struct {
        int code;
        std::int64_t player;
        std::int64_t playState;
        Language language;
        std::string text;
    } sentences[] = {
        {6, 40, ScenarioMusic::kPlay, en, "Play song on Lounge"},
        {6, 40, ScenarioMusic::kPlay, fa, "پخش آهنگ روی Lounge"},
        {6, 40, ScenarioMusic::kPlay, ar, "تشغيل الأغنية على Lounge"},
        {6, 40, ScenarioMusic::kStop, en, "Stop song on Lounge"},
        {6, 40, ScenarioMusic::kStop, fa, "توقف آهنگ روی Lounge"},
        {6, 40, ScenarioMusic::kStop, ar, "إيقاف الأغنية على Lounge"},
        // Only 2 plays.
        {6, 40, ScenarioMusic::kVolumeOnly, en, "Stop song on Lounge"},
        {6, 99, ScenarioMusic::kPlay, en, "Play song on "},
        {6, 99, ScenarioMusic::kStop, fa, "توقف آهنگ روی "},
        {6, 0, ScenarioMusic::kPlay, ar, "تشغيل الأغنية على "},
        {8, 40, ScenarioMusic::kVolumeOnly, en, "Set Volume in Lounge"},
        {8, 40, ScenarioMusic::kVolumeOnly, fa, "تنظیم صدا در Lounge"},
        {8, 40, ScenarioMusic::kVolumeOnly, ar, "ضبط الصوت في Lounge"},
        {8, 40, ScenarioMusic::kStop, en, "Set Volume in Lounge"},
        {8, 99, ScenarioMusic::kVolumeOnly, en, "Set Volume in "},
        {8, 99, ScenarioMusic::kVolumeOnly, fa, "تنظیم صدا در "},
        {8, 0, ScenarioMusic::kVolumeOnly, ar, "ضبط الصوت في "},
    };
    for (const auto& sentence : sentences) {
        SCOPED_TRACE(std::to_string(sentence.code) + " " + std::to_string(sentence.player) + " " +
                     std::to_string(sentence.playState) + " in " +
                     std::string(languageCode(sentence.language)));
        // Starts from one complete entry and overwrites just what the row varies, so the required
        // keys are in place for the read. The type has to be set before the factory is called, as
        // it selects the kind.
        Json map = parseJson(R"({"delay": 5000, "music": )" + musicOf("1") + "}");
        map["type"] = sentence.code;
        map["music"]["id"] = sentence.player;
        map["music"]["playState"] = sentence.playState;
        // The delay is the program's to say.
        EXPECT_EQ(
            Then::fromJson(map)->generateString(building, AppLocalizations(sentence.language)),
            sentence.text);
    }
}

} // namespace
} // namespace halvoro
