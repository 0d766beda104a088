#include "core/model/items/doorlock/DoorLock.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

class DoorLockTest : public test::KindTest<DoorLock> {
protected:
    DoorLockTest() : KindTest(ItemTypes::doorLock) {}

    void report(const Json& json) { lock->onUpdateItem(json); }
    void advance(std::int64_t ms) { world.session.clock.advance(ms); }

    const std::shared_ptr<DoorLock>& lock = item;
};

TEST_F(DoorLockTest, AnOpeningShowsForFiveSecondsWithoutAnotherReport) {
    report(Json{{"st", 1}});
    EXPECT_EQ(lock->st, 1);
    advance(4999);
    EXPECT_EQ(lock->st, 1);
    redraws = 0;
    advance(1);
    EXPECT_EQ(lock->st, 0);
    EXPECT_EQ(redraws, 1) << "the relock redraws";
}

TEST_F(DoorLockTest, ALaterOpeningShowsItsOwnFiveSeconds) {
    report(Json{{"st", 1}});
    advance(3000);
    report(Json{{"st", 1}});
    advance(2000);
    EXPECT_EQ(lock->st, 1) << "opened again 2 s ago: still open";
    advance(3000);
    EXPECT_EQ(lock->st, 0);
    report(Json{{"st", 0}});
    report(Json{{"st", 2}});
    advance(10000);
    EXPECT_EQ(lock->st, 2) << "only a reported opening of 1 is timed";
}

TEST_F(DoorLockTest, AStateOfAnotherTypeIsIgnored) {
    for (const char* report : {R"({"st": "1"})", R"({"st": 1.0})", R"({"st": null})", "[1]"}) {
        EXPECT_NO_THROW(lock->onUpdateItem(parseJson(report))) << report;
        EXPECT_EQ(lock->st, 0) << report;
    }
    EXPECT_EQ(redraws, 0) << "nothing changed, nothing redrawn";
    advance(5000);
    EXPECT_EQ(lock->st, 0);
}

TEST_F(DoorLockTest, TheLogKeepsTheOpeningsOnly) {
    report(parseJson(R"({"com": 19, "log": [{"st": 0, "t": 1}, {"st": 1, "t": 2}]})"));
    ASSERT_EQ(lock->logs.size(), 1u);
    EXPECT_EQ(lock->logs[0], parseJson(R"({"st": 1, "t": 2})"));
}

TEST_F(DoorLockTest, TheDragSendsOneHalfSecondPulse) {
    lock->sendOnOffCommand();
    const auto packets = world.session.sent.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].dump(), Json({{"id", test::itemIdOf(ItemTypes::doorLock)},
                                       {"com", 11},
                                       {"status", 1},
                                       {"nextStatus", 0},
                                       {"timer", 500}})
                                     .dump());
    EXPECT_EQ(lock->st, 0) << "the state waits for the board";
}

TEST(DoorLockLifetime, ALockDroppedWhileOpenLeavesNoTimerBehind) {
    RecordWorld world;
    {
        auto lock = world.item<DoorLock>(ItemTypes::doorLock);
        lock->onUpdateItem(Json{{"st", 1}});
        const std::int64_t id = lock->id;
        world.building().removeItems([id](const Item& item) { return item.id == id; });
    }
    EXPECT_EQ(world.item<DoorLock>(ItemTypes::doorLock), nullptr);
    // A relock left pending would run on the freed lock here, which the sanitizers report.
    world.session.clock.advance(5000);
}

} // namespace
