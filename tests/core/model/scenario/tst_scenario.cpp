#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

const char* kSceneFile = R"({"id":"332707","name":"Evening","title":"t","size":3,"index":2,
    "hasMusic":[9],"packets":[{"id":5,"com":1,"st":1},null,{"id":6,"com":3,"remoteId":4}],
    "music":[{"id":9,"scenId":"old","playState":2,"volume":{"input":1,"master":20},
              "dir":"/1:","playMode":1,"shuffle":0,"port":2,
              "onlineMusics":[{"listId":8,"listType":1}]},null]})";

TEST(ScenarioTest, FileRoundTripKeepsEveryFieldAndTheSceneIdInMusic) {
    const auto scene = Scenario::fromJson(parseJson(kSceneFile));
    EXPECT_FALSE(scene->loaded);
    const Json written = scene->toJson();
    EXPECT_EQ(test::keysOf(written),
              (std::vector<std::string>{"id", "name", "title", "size", "index", "hasMusic",
                                        "packets", "music"}));
    EXPECT_EQ(written["music"][0]["scenId"], "332707");
    EXPECT_EQ(written["music"][1], nullptr);
    EXPECT_EQ(written["packets"][1], nullptr);
    EXPECT_EQ(Scenario::fromJson(written)->toJson(), written);
    EXPECT_EQ(scene->toDbJson().dump(), R"({"id":"332707","name":"Evening","title":"t"})");
}

TEST(ScenarioTest, ReaderDefaultsAndWrongTypes) {
    const auto named = Scenario::fromJson(parseJson(R"({"name": "Only"})"));
    EXPECT_EQ(named->name, "Only");
    EXPECT_EQ(named->id, "");
    EXPECT_EQ(named->size, 0);
    EXPECT_TRUE(named->packets.empty() && named->music.empty() && named->hasMusic.empty());
    for (const char* bad :
         {R"({"id": 12})", R"({"size": "3"})", R"({"hasMusic": [1, "2"]})", R"({"packets": null})",
          R"({"packets": [3]})", R"({"music": {}})", R"([])"})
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

TEST(ScenarioMusicTest, RequiredKeysAndDefaultVolume) {
    const Json entry = parseJson(R"({"id": 9, "playState": 0, "dir": "", "playMode": 2,
        "shuffle": 0, "port": 1, "onlineMusics": []})");
    const auto music = ScenarioMusic::fromJson(entry);
    EXPECT_EQ(*music->volume, ScenarioMusic::defaultVolume());
    EXPECT_EQ(music->toJson("55")["scenId"], "55");
    for (const char* key : {"playState", "dir", "playMode", "shuffle", "port", "onlineMusics"}) {
        Json broken = entry;
        broken.erase(key);
        EXPECT_THROW(ScenarioMusic::fromJson(broken), json::JsonReadError) << key;
    }
    Json nullList = entry;
    nullList["onlineMusics"] = parseJson("[null]");
    EXPECT_THROW(ScenarioMusic::fromJson(nullList), json::JsonReadError);
    EXPECT_EQ(ScenarioOnlineMusic::fromJson(Json::object()).toJson().dump(),
              R"({"listId":0,"listType":0})");
}

} // namespace
} // namespace halvoro
