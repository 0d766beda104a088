#include "core/model/ModelFixtures.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/layout/Region.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A scheduler driven by a hand-moved clock.
struct FakeClock {
    int now = 0;
    std::vector<std::pair<int, std::function<void()>>> pending;

    BuildingController::Scheduler scheduler() {
        return [this](int ms, std::function<void()> action) {
            pending.emplace_back(now + ms, std::move(action));
        };
    }
    void advanceTo(int ms) {
        now = ms;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->first > now) {
                ++it;
                continue;
            }
            auto action = std::move(it->second);
            it = pending.erase(it);
            action();
        }
    }
};

TEST(BuildingControllerTest, MotionMarkLastsThreeSecondsFromTheFirstReport) {
    FakeClock clock;
    BuildingController controller(clock.scheduler());
    int changes = 0;
    QObject::connect(&controller, &BuildingController::changed, [&] { ++changes; });
    auto region = std::make_shared<Region>();

    controller.setMoveDetected(region);
    EXPECT_TRUE(region->moveDetected);
    clock.advanceTo(2000);
    controller.setMoveDetected(region); // not extended
    EXPECT_EQ(changes, 1);
    clock.advanceTo(2999);
    EXPECT_TRUE(region->moveDetected);
    clock.advanceTo(3000);
    EXPECT_FALSE(region->moveDetected);
    EXPECT_EQ(changes, 2);
    clock.advanceTo(5000);
    EXPECT_EQ(changes, 2);
}

TEST(BuildingControllerTest, RegionDroppedWhileMarkedIsLeftAlone) {
    FakeClock clock;
    BuildingController controller(clock.scheduler());
    int changes = 0;
    QObject::connect(&controller, &BuildingController::changed, [&] { ++changes; });
    auto region = std::make_shared<Region>();
    controller.setMoveDetected(region);
    region.reset();
    clock.advanceTo(3000);
    EXPECT_EQ(changes, 1);
}

TEST(BuildingControllerTest, BuildingsAreLookedUpInTheSignedInAccount) {
    BuildingController controller;
    auto account = std::make_shared<User>();
    account->buildings = {nullptr, std::make_shared<Building>("a", 4)};
    test::SessionScope session(account);
    controller.selectedBuildingId = 4;
    EXPECT_EQ(controller.selectedBuilding()->name, "a");
    EXPECT_THROW(controller.getBuilding(5), std::runtime_error);
}

} // namespace
} // namespace halvoro
