/*
 * Checks the controller that marks regions where motion was seen, looks up buildings and remembers
 * which building records were opened. Time runs on the session's clock, which the tests advance by
 * hand, so the end of a mark can be checked to the millisecond. The lookup and the presence
 * reports follow the account that is signed in at the time.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/layout/Region.h"
#include "testkit/RecordSession.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The second report comes at 2000 ms and changes nothing: at 2999 ms the mark still stands and at
// 3000 ms it is gone. changed is emitted twice, once for setting the mark and once for clearing
// it.
TEST(BuildingControllerTest, MotionMarkLastsThreeSecondsFromTheFirstReport) {
    test::RecordSession session;
    BuildingController controller(session.auth, session.clock);
    auto& clock = session.clock;
    int changes = 0;
    QObject::connect(&controller, &BuildingController::changed, [&] { ++changes; });
    auto region = std::make_shared<Region>();

    controller.setMoveDetected(region);
    EXPECT_TRUE(region->moveDetected);
    clock.advance(2000);
    controller.setMoveDetected(region); // not extended
    EXPECT_EQ(changes, 1);
    clock.advance(999);
    EXPECT_TRUE(region->moveDetected);
    clock.advance(1);
    EXPECT_FALSE(region->moveDetected);
    EXPECT_EQ(changes, 2);
    // This brings the clock to 5000 ms, three seconds after the second report. Had that report
    // started its own countdown, a further change would be counted here.
    clock.advance(2000);
    EXPECT_EQ(changes, 2);
}

TEST(BuildingControllerTest, RegionDroppedWhileMarkedIsLeftAlone) {
    test::RecordSession session;
    BuildingController controller(session.auth, session.clock);
    auto& clock = session.clock;
    int changes = 0;
    QObject::connect(&controller, &BuildingController::changed, [&] { ++changes; });
    auto region = std::make_shared<Region>();
    controller.setMoveDetected(region);
    // Drops the test's reference while the mark is running. The controller must not keep the
    // region alive, and when the three seconds end there is nothing left to clear, so no second
    // change is emitted.
    region.reset();
    clock.advance(3000);
    EXPECT_EQ(changes, 1);
}

TEST(BuildingControllerTest, BuildingsAreLookedUpInTheSignedInAccount) {
    test::RecordSession session;
    BuildingController controller(session.auth, session.clock);
    auto account = std::make_shared<User>();
    // The null entry comes first, so the lookup has to step over empty places in the list before
    // it finds building 4. An id that is not in the list throws.
    account->buildings = {nullptr, std::make_shared<Building>("a", 4)};
    session.signIn(account);
    controller.selectedBuildingId = 4;
    EXPECT_EQ(controller.selectedBuilding()->name, "a");
    EXPECT_THROW(controller.getBuilding(5), std::runtime_error);
}

// Opening is remembered per record object, not per building id: both records here have id 4, yet
// each counts as new once. The older one stays remembered after its successor was opened, and its
// destruction does not make the successor new again.
TEST(BuildingControllerTest, ABuildingRecordOpensFirstOnceAndItsSuccessorAgain) {
    test::RecordSession session;
    BuildingController controller(session.auth, session.clock);
    auto villa = std::make_shared<Building>("a", 4);
    EXPECT_TRUE(controller.firstOpening(villa));
    EXPECT_FALSE(controller.firstOpening(villa));
    // A synchronisation puts a new record of the same building in its place.
    auto synchronised = std::make_shared<Building>("a", 4);
    EXPECT_TRUE(controller.firstOpening(synchronised));
    EXPECT_FALSE(controller.firstOpening(villa));
    villa.reset();
    EXPECT_FALSE(controller.firstOpening(synchronised));
}

// Presence is heard from the items of whichever account is signed in: a synchronisation's new
// records mark their regions as the first ones did.
TEST(BuildingControllerTest, HearsThePresenceOfEachAccountSignedIn) {
    test::RecordWorld world;
    // Holding the first account's input keeps it alive, so the comparison below cannot be fooled
    // by a new object at the same address.
    const auto before = world.item<HvInput>(ItemTypes::input);
    const auto synchronised =
        world.session.signIn(test::itemWorldAccount(test::itemRecordsOfEveryKind()));
    const auto input = std::dynamic_pointer_cast<HvInput>(
        synchronised->buildings.front()->findItem(test::itemIdOf(ItemTypes::input)));
    ASSERT_TRUE(input && input != before);
    const auto region = input->getRegion();
    ASSERT_NE(region, nullptr);
    // The report goes to the input of the second account, so the mark appears only if the
    // controller began listening to the new items at the second sign-in.
    input->onUpdateItem(parseJson(R"({"st": 1})"));
    EXPECT_TRUE(region->moveDetected);
}

} // namespace
} // namespace halvoro
