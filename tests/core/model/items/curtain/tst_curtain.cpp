/*
 * Plays a curtain's picture run against the session's test clock and records the picture number at
 * each change signal. Reports start, restart or freeze the run, advancing the clock moves it on,
 * and button commands send a motor state without touching the item.
 */
#include "core/model/items/curtain/Curtain.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvoro;
using test::RecordWorld;

namespace {

// The account's curtain is a vertical curtain of 7 pictures with a 7 s travel.
class CurtainTest : public ::testing::Test {
protected:
    CurtainTest() : curtain(world.item<Curtain>(ItemTypes::curtain)) {
        QObject::connect(&*curtain, &Item::changed, [this] { shown.push_back(curtain->frame); });
    }

    void report(const char* json) { curtain->onUpdateItem(parseJson(json)); }
    // The pictures drawn over the next `ms`.
    std::vector<int> drawnOver(std::int64_t ms) {
        // Clearing first limits the result to the pictures drawn in this span; what a report drew
        // earlier is gone.
        shown.clear();
        world.session.clock.advance(ms);
        return shown;
    }

    // The world has to be declared before the curtain, because members are initialised in this
    // order and the curtain is fetched from the world.
    RecordWorld world;
    std::shared_ptr<Curtain> curtain;
    std::vector<int> shown;
};

TEST_F(CurtainTest, OpeningRunsFromTheLastPictureToTheFirstOnePeriodApart) {
    EXPECT_EQ(curtain->frame, 7) << "a new curtain shows its last picture";
    report(R"({"state": 2})");
    EXPECT_EQ(shown, std::vector<int>{7});
    // 7 s over 7 pictures gives 1000 ms each, so 999 ms draw nothing and one more draws picture 6.
    // Picture 7 appears at once, so the run needs six periods and ends after 6 s.
    EXPECT_EQ(drawnOver(999), std::vector<int>{});
    EXPECT_EQ(drawnOver(1), std::vector<int>{6});
    EXPECT_EQ(drawnOver(5000), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FALSE(curtain->animating());
    EXPECT_EQ(drawnOver(10000), std::vector<int>{}) << "the run is over";
}

TEST_F(CurtainTest, ClosingRunsUpAndReportsInMidRunRestartOrFreeze) {
    report(R"({"state": 1})");
    EXPECT_EQ(curtain->frame, 1);
    EXPECT_EQ(drawnOver(2000), (std::vector<int>{2, 3}));
    report(R"({"state": 3})");
    EXPECT_EQ(curtain->frame, 3) << "stopped: the picture freezes where it is";
    EXPECT_EQ(drawnOver(5000), std::vector<int>{});

    report(R"({"state": 2})");
    // 2500 ms cover two periods and leave 500 ms of the third. Had the old timer survived the
    // restart below, it would fire after another 500 ms and draw an extra picture.
    EXPECT_EQ(drawnOver(2500), (std::vector<int>{6, 5}));
    report(R"({"state": 2})");
    EXPECT_EQ(curtain->frame, 7) << "a second opening report restarts from the last picture";
    EXPECT_EQ(drawnOver(1000), std::vector<int>{6}) << "and keeps a single timer";
    report(R"({"state": 0})");
    EXPECT_EQ(drawnOver(5000), std::vector<int>{});
    EXPECT_EQ(curtain->frame, 6);
}

TEST_F(CurtainTest, OtherMessagesChangeNothingAndAMistypedStateEndsTheReport) {
    report(R"({"com": 2, "st": 1})");
    EXPECT_TRUE(shown.empty()) << "nothing changed, nothing redrawn";
    EXPECT_EQ(curtain->state, 0);
    // The state must be a whole number; neither numeric text nor 2.5 is converted.
    for (const char* mistyped : {R"({"state": "2"})", R"({"state": 2.5})", R"({"state": [2]})"}) {
        EXPECT_THROW(report(mistyped), json::JsonReadError) << mistyped;
        EXPECT_EQ(curtain->state, 0) << mistyped;
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(curtain->animating());
}

TEST_F(CurtainTest, EachButtonSendsItsMotorState) {
    const std::int64_t id = test::itemIdOf(ItemTypes::curtain);
    for (const std::int64_t motor : {Curtain::kOpening, Curtain::kStopped, Curtain::kClosing}) {
        curtain->sendOnOffCommand(motor);
        const auto packets = world.session.sent.packets();
        world.session.sent.clear();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].dump(), Json({{"id", id}, {"com", 2}, {"state", motor}}).dump());
    }
    EXPECT_EQ(curtain->state, 0) << "the state waits for the board";
    EXPECT_EQ(curtain->frame, 7);
}

TEST(CurtainAlone, AnItemOutsideASessionStillTakesItsStateButDoesNotRun) {
    // The options name a type and a travel time, so it is the lack of a session, not of a
    // duration, that keeps the curtain from running.
    Curtain curtain(*Item::fromJson(
        Json{{"id", 1}, {"options", Json{{"type", "horizontal_curtain"}, {"timer", 5000}}}}));
    curtain.onUpdateItem(Json{{"state", 1}});
    EXPECT_EQ(curtain.frame, 1);
    EXPECT_FALSE(curtain.animating());
}

} // namespace
