/*
 * Checks how scenes and their music entries are written, read, named and numbered. One golden JSON
 * text serves as expected output and as input: a scene built by hand must dump to it, and reading
 * it back must give the same bytes. The reader cases then bend single keys and expect a default, a
 * kept null or a JsonReadError. Music entries are also tested on their own, from JSON, through the
 * play mode cycle and from a player.
 */
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// A scene file with a remote's key codes and the music of two players, one playing a folder and
// a playlist, one stopped in shuffle, as the main board keeps it.
const char* const kGoldenScene =
    R"({"id":"332707","name":"Evening","title":"t","size":3,"index":2,"hasMusic":[9,12],)"
    R"("packets":[{"id":5,"com":2,"st":1},{"id":6,"com":5,"remoteId":4,"code":[1,2]}],)"
    R"("music":[{"id":9,"scenId":"332707","playState":2,"volume":{"input":1,"master":20,)"
    R"("bass":8,"treble":7,"ch1":100,"ch2":90,"ch3":80,"ch4":70,"ch1Enabled":true,)"
    R"("ch2Enabled":false,"ch3Enabled":true,"ch4Enabled":true},"dir":"/1:/Jazz","playMode":1,)"
    R"("shuffle":0,"port":2,"onlineMusics":[{"listId":8,"listType":1}]},)"
    R"({"id":12,"scenId":"332707","playState":0,"volume":{"input":0,"master":31,"bass":8,)"
    R"("treble":8,"ch1":100,"ch2":100,"ch3":100,"ch4":100,"ch1Enabled":true,"ch2Enabled":true,)"
    R"("ch3Enabled":true,"ch4Enabled":true},"dir":"","playMode":0,"shuffle":1,"port":1,)"
    R"("onlineMusics":[]}]})";

// The comparison is on dumped text, not on Json values, so a changed key order or an extra key
// fails even when the content is equal. Fields left unset here, such as bass 8 and playState 2 of
// the first entry, come from the defaults and are pinned by the same text.
TEST(ScenarioTest, TheSceneFileIsWrittenByteForByteInItsKeyOrder) {
    Scenario scene;
    scene.id = "332707";
    scene.name = "Evening";
    scene.title = "t";
    scene.size = 3;
    scene.index = 2;
    scene.packets = {parseJson(R"({"id":5,"com":2,"st":1})"),
                     parseJson(R"({"id":6,"com":5,"remoteId":4,"code":[1,2]})")};
    auto music = std::make_shared<ScenarioMusic>();
    music->id = 9;
    music->volume.input = 1;
    music->volume.master = 20;
    music->volume.treble = 7;
    music->volume.ch = {100, 90, 80, 70};
    music->volume.chEnabled = {true, false, true, true};
    music->dir = "/1:/Jazz";
    music->playMode = 1;
    music->port = 2;
    music->onlineMusics = {ScenarioOnlineMusic{8, 1}};
    // syncMusic also keeps the list of player ids: hasMusic is not set by hand, yet the text
    // expects [9,12], in the order of the two calls.
    scene.syncMusic(music);
    auto stopped = std::make_shared<ScenarioMusic>();
    stopped->id = 12;
    stopped->playState = ScenarioMusic::kStop;
    stopped->shuffle = 1;
    scene.syncMusic(stopped);
    EXPECT_EQ(scene.toJson().dump(), kGoldenScene);

    // Read back, and read from a file whose keys stand in another order: the same bytes.
    EXPECT_EQ(Scenario::fromJson(parseJson(kGoldenScene))->toJson().dump(), kGoldenScene);
    // Only the top-level keys are turned round. The input then begins with music and ends with id,
    // so a writer that echoed the order it had read would fail.
    Json reordered = Json::object();
    const Json golden = parseJson(kGoldenScene);
    std::vector<std::string> keys = test::keysOf(golden);
    std::reverse(keys.begin(), keys.end());
    for (const std::string& key : keys)
        reordered[key] = golden[key];
    EXPECT_EQ(Scenario::fromJson(reordered)->toJson().dump(), kGoldenScene);
    EXPECT_EQ(scene.toDbJson().dump(), R"({"id":"332707","name":"Evening","title":"t"})");
}

TEST(ScenarioTest, EveryFieldReadsBackAndNullEntriesStay) {
    Json file = parseJson(kGoldenScene);
    file["packets"].push_back(nullptr);
    file["music"].push_back(nullptr);
    // A foreign scene id in an entry must not survive, since toJson writes the id of the scene
    // that holds the entry.
    file["music"][0]["scenId"] = "old";
    const auto scene = Scenario::fromJson(file);
    EXPECT_FALSE(scene->loaded);
    const Json written = scene->toJson();
    EXPECT_EQ(written["music"][0]["scenId"], "332707") << "the holder's id, not the one read";
    EXPECT_EQ(written["music"][2], nullptr);
    EXPECT_EQ(written["packets"][2], nullptr);
    EXPECT_EQ(Scenario::fromJson(written)->toJson(), written);
}

TEST(ScenarioTest, ReaderDefaultsAndWrongTypes) {
    const auto named = Scenario::fromJson(parseJson(R"({"name": "Only"})"));
    EXPECT_EQ(named->name, "Only");
    EXPECT_EQ(named->id, "");
    EXPECT_EQ(named->title, "");
    EXPECT_EQ(named->size, 0);
    EXPECT_EQ(named->index, 0);
    EXPECT_TRUE(named->packets.empty() && named->music.empty() && named->hasMusic.empty());
    // Missing keys give defaults, but a present key of the wrong type throws: 12 is not turned
    // into a string, nor "3" into a number. Lists are checked by element, so [1, "2"] fails on its
    // second entry, and a document that is no object fails as a whole.
    for (const char* bad :
         {R"({"id": 12})", R"({"size": "3"})", R"({"hasMusic": [1, "2"]})", R"({"packets": [3]})",
          R"({"music": {}})", R"({"music": [3]})", R"([])"})
        EXPECT_THROW(Scenario::fromJson(parseJson(bad)), json::JsonReadError) << bad;
}

TEST(ScenarioTest, ANewSceneIsNamedInTheUsersLanguage) {
    const std::pair<Language, const char*> cases[] = {{Language::Persian, "سناریو جدید"},
                                                      {Language::English, "New Scenario"},
                                                      {Language::Arabic, "New Scenario"}};
    for (const auto& [language, name] : cases)
        EXPECT_EQ(Scenario(language).name, name) << languageCode(language);
    EXPECT_EQ(Scenario().name, "سناریو جدید") << "Persian when no language is known";
}

// The id is the weekday digit, Monday 1 to Sunday 7, then the seconds since midnight without
// padding. Wednesday 9:05:07 gives 3 and 9*3600 + 5*60 + 7 = 32707, so 332707; Sunday midnight
// gives 7 and 0, so 70.
TEST(ScenarioTest, NewIdIsWeekdayThenSecondsOfTheDay) {
    struct Case {
        QDate date;
        QTime time;
        const char* id;
    };
    // 2026-12-16 is a Wednesday, 2026-12-20 a Sunday, 2026-12-14 a Monday.
    for (const Case& c :
         {Case{{2026, 12, 16}, {9, 5, 7}, "332707"}, Case{{2026, 12, 20}, {0, 0, 0}, "70"},
          Case{{2026, 12, 14}, {23, 59, 59}, "186399"}})
        EXPECT_EQ(Scenario::createNewUniqueID(QDateTime(c.date, c.time)), c.id) << c.id;
}

// After Monday's last second, 86399, comes Tuesday's second 0, thus 20: the search carries into
// the weekday digit instead of counting 186399 up to 186400.
TEST(ScenarioTest, ATakenIdGivesTheFirstFreeSecondAfterIt) {
    const QDateTime wednesday({2026, 12, 16}, {9, 5, 7});
    const auto takenOf = [](std::vector<std::string> ids) {
        // The inner lambda copies the list, because it is called after takenOf has returned and
        // its parameter is gone.
        return [ids](const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
    };
    EXPECT_EQ(Scenario::createNewUniqueID(wednesday, takenOf({})), "332707");
    EXPECT_EQ(Scenario::createNewUniqueID(wednesday, takenOf({"332707", "332708"})), "332709");
    // Past midnight the next day's ids follow.
    EXPECT_EQ(
        Scenario::createNewUniqueID(QDateTime({2026, 12, 14}, {23, 59, 59}), takenOf({"186399"})),
        "20");
}

TEST(ScenarioTest, FillingFromAnotherSceneTakesItsContentAndCountsAsRead) {
    const auto read = Scenario::fromJson(parseJson(kGoldenScene));
    Scenario listed;
    listed.fillFromScenario(*read);
    EXPECT_TRUE(listed.loaded);
    EXPECT_EQ(listed.toJson(), read->toJson());
    // Compares the shared pointers, not their content: both scenes hold the same music objects, so
    // a change made to an entry through one is seen through the other.
    EXPECT_EQ(listed.music[0], read->music[0]) << "the same entries";
}

TEST(ScenarioMusicTest, RequiredKeysAndDefaultVolume) {
    const Json entry = parseJson(R"({"id": 9, "playState": 0, "dir": "", "playMode": 2,
        "shuffle": 0, "port": 1, "onlineMusics": []})");
    // The entry has no volume key, which is allowed and gives the full default sound. A volume
    // that is present has to be complete: {"input": 1} throws further down.
    const auto music = ScenarioMusic::fromJson(entry);
    EXPECT_EQ(music->volume.toJson().dump(),
              R"({"input":0,"master":31,"bass":8,"treble":8,"ch1":100,"ch2":100,"ch3":100,)"
              R"("ch4":100,"ch1Enabled":true,"ch2Enabled":true,"ch3Enabled":true,)"
              R"("ch4Enabled":true})");
    EXPECT_EQ(music->toJson("55")["scenId"], "55");
    for (const char* key : {"playState", "dir", "playMode", "shuffle", "port", "onlineMusics"}) {
        Json broken = entry;
        broken.erase(key);
        EXPECT_THROW(ScenarioMusic::fromJson(broken), json::JsonReadError) << key;
    }
    for (const char* bad : {R"({"onlineMusics": [null]})", R"({"volume": {"input": 1}})",
                            R"({"volume": 3})", R"({"port": "2"})"}) {
        Json broken = entry;
        // update adds or replaces whole top-level values, so each bad text spoils one key while
        // the others stay valid.
        broken.update(parseJson(bad));
        EXPECT_THROW(ScenarioMusic::fromJson(broken), json::JsonReadError) << bad;
    }
    EXPECT_EQ(ScenarioOnlineMusic::fromJson(Json::object()).toJson().dump(),
              R"({"listId":0,"listType":0})");
}

TEST(ScenarioMusicTest, PlayModesAsStoredAndTheirCycle) {
    // Shuffle can be stored in two ways, as playMode 3 or as shuffle 1 beside playMode 0, and both
    // must read alike. An unknown number such as 7 gives no type at all.
    const struct {
        std::int64_t playMode, shuffle;
        std::optional<PlayModeType> type;
    } stored[] = {{0, 0, PlayModeType::repeat_all}, {1, 0, PlayModeType::repeat_one},
                  {2, 0, PlayModeType::list},       {3, 0, PlayModeType::shuffle},
                  {0, 1, PlayModeType::shuffle},    {7, 0, std::nullopt}};
    for (const auto& c : stored) {
        ScenarioMusic music;
        music.playMode = c.playMode;
        music.shuffle = c.shuffle;
        EXPECT_EQ(music.getPlayModeType(), c.type) << c.playMode << "/" << c.shuffle;
    }
    // repeat_all, repeat_one, list, shuffle (kept as 0 and 1) and back to repeat_all.
    ScenarioMusic music;
    // One object goes through the whole loop, so each pair is the state the next step starts from.
    // The last step has to clear the shuffle flag, or the entry would stay in shuffle with
    // playMode 0.
    const std::pair<std::int64_t, std::int64_t> cycle[] = {{1, 0}, {2, 0}, {0, 1}, {0, 0}};
    for (const auto& [playMode, shuffle] : cycle) {
        music.advancePlayMode();
        EXPECT_EQ(std::pair(music.playMode, music.shuffle), std::pair(playMode, shuffle));
    }
}

TEST(ScenarioMusicTest, AnEntryMadeFromAPlayerTakesItsPortFolderModeAndSound) {
    ItemRecord record;
    record.id = 40;
    // The player's output port travels in the record's on field, so this 3 must come out as the
    // entry's port.
    record.on = 3;
    MusicPlayer player(std::move(record));
    player.sdPath = "/1:/Jazz";
    player.playMode = PlayModeType::shuffle;
    player.volume.master = 44;
    const ScenarioMusic music(player);
    EXPECT_EQ(music.id, 40);
    EXPECT_EQ(music.port, 3);
    EXPECT_EQ(music.dir, "/1:/Jazz");
    EXPECT_EQ(music.playMode, 0);
    EXPECT_EQ(music.shuffle, 1);
    EXPECT_EQ(music.getPlayModeType(), PlayModeType::shuffle);
    EXPECT_EQ(music.playState, ScenarioMusic::kPlay);
    EXPECT_EQ(music.volume.master, 44);
    EXPECT_TRUE(music.onlineMusics.empty());
    player.volume.master = 10;
    EXPECT_EQ(music.volume.master, 44) << "the scene keeps the sound it was composed with";
}

} // namespace
} // namespace halvoro
