#pragma once

// The building settings' board requests against the simulated main board over loopback UDP, the
// signed-in user its administrator, the client's timers on the test's clock.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

namespace halvoro::test {

struct SettingsOnBoard : ::testing::Test {
    SimulatedBoardWorld world;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(world.start(BoardRoute::UdpWithKeys, {}, false));
        building().isAdmin = true;
    }
    Building& building() { return *world.app().auth().user->buildings.front(); }
    BuildingSettingsService& service() { return world.app().buildingSettings(); }
    int received(CommandTypes type) { return world.simulator->received(type); }
};

} // namespace halvoro::test
