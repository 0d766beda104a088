#include "core/model/items/swl/Swl.h"
#include "core/support/JsonRead.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class SwlTest : public ::testing::Test {
protected:
    SwlTest() : light(world.item<Swl>(test::LinkWorld::lightId)) {
        QObject::connect(&*light, &Item::changed, [this] { ++redraws; });
    }

    test::LinkWorld world;
    std::shared_ptr<Swl> light;
    int redraws = 0;
};

TEST_F(SwlTest, TapSwitchesOffOnlyWhatTheBoardReportsAsOn) {
    const std::pair<std::int64_t, int> cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& [state, sent] : cases) {
        world.sent.clear();
        light->st = state;
        light->onClick();
        ASSERT_EQ(world.sent.all.size(), 1u);
        const Json& command = world.sent.all[0].json;
        EXPECT_EQ(command["packets"], Json::array({Json{{"id", 1001}, {"com", 2}, {"st", sent}}}))
            << "from " << state;
        EXPECT_EQ(light->st, state) << "the state waits for the board";
    }
}

TEST_F(SwlTest, UpdateAppliesItsKeysAndRedrawsOnlyOnChange) {
    light->onUpdateItem(Json{{"reset", nullptr},
                             {"st", 1},
                             {"keySt", 0},
                             {"keyId", 33},
                             {"byKey", true},
                             {"hasSchedule", false}});
    EXPECT_EQ(light->st, 1) << "\"st\" wins over \"reset\"";
    EXPECT_EQ(light->keyId, 33);
    EXPECT_TRUE(light->byKey);
    EXPECT_FALSE(light->hasSchedule);
    EXPECT_EQ(redraws, 1);
    light->onUpdateItem(Json{{"reset", 0}});
    EXPECT_EQ(light->st, 0);
    EXPECT_EQ(redraws, 2);
    light->onUpdateItem(Json::object());
    light->onUpdateItem(Json{{"st", 0}, {"keySt", 1}, {"keyId", 33}});
    EXPECT_EQ(redraws, 2) << "nothing shown changed";
    light->onUpdateItem(Json{{"com", 19}, {"log", Json::array()}});
    EXPECT_EQ(redraws, 3) << "a log message redraws";
}

TEST_F(SwlTest, MistypedKeyStopsTheUpdateWithoutRedrawing) {
    light->st = 1;
    EXPECT_THROW(light->onUpdateItem(Json{{"reset", 1}, {"st", 1}, {"keySt", "x"}, {"keyId", 4}}),
                 json::JsonReadError);
    EXPECT_EQ(light->st, 1);
    EXPECT_EQ(light->keyId, 0) << "keys after the mistyped one are not applied";
    EXPECT_THROW(light->onUpdateItem(Json{{"reset", 1}, {"st", "on"}}), json::JsonReadError);
    EXPECT_EQ(light->st, 0) << "keys before it stay applied";
    EXPECT_EQ(redraws, 0);
}

} // namespace
