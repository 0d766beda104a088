/*
 * Refreshes a building through LinkWorld and reads what was sent from its record of commands. One
 * test runs the main board through its link states and checks the first two commands, the logins
 * and the board they go to. The other takes the main board away and expects silence.
 */
#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

TEST(BuildingRefresh, AsksForStatesAndLogsInOverTheLinksThatAreDown) {
    struct Case {
        const char* name;
        bool network, server;
        std::size_t localLogins, brokerLogins;
    };
    // Each path that is down gets one login and a path that is up gets none: with the LAN up and
    // the broker down, the counts are 0 local and 1 broker.
    const Case cases[] = {
        {"Local", true, false, 0, 1},
        {"Internet", false, true, 1, 0},
        {"NotConnected", false, false, 1, 1},
    };
    for (const Case& c : cases) {
        test::LinkWorld world;
        world.session(world.main()).setLocalUp(c.network);
        world.session(world.main()).setBrokerUp(c.server);
        world.link().refreshAction(world.building());
        const auto& sent = world.sent.all;
        // Stops here on a shorter list, since sent[0] and sent[1] are read next.
        ASSERT_GE(sent.size(), 2u) << c.name;
        EXPECT_EQ(sent[0].type, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES) << c.name;
        EXPECT_FALSE(sent[0].forcedTo.has_value()) << c.name;
        EXPECT_EQ(sent[1].type, CommandTypes::COMM_SYS_NET_DEVICES) << c.name;
        // Forced to the LAN in each row, even where setLocalUp(false) was called.
        EXPECT_EQ(sent[1].forcedTo, ConnectionMode::Local) << c.name;
        EXPECT_EQ(world.sent.count(CommandTypes::COMM_SYS_LOGIN), c.localLogins) << c.name;
        EXPECT_EQ(world.sent.count(CommandTypes::COMM_MQTT_LOGIN), c.brokerLogins) << c.name;
        for (const auto& sentCommand : sent)
            EXPECT_EQ(sentCommand.device, &world.main()) << c.name;
    }
}

TEST(BuildingRefresh, BuildingWithoutMainBoardSendsNothing) {
    test::LinkWorld world;
    world.building().deviceId = 0;
    world.link().refreshAction(world.building());
    EXPECT_TRUE(world.sent.all.empty());
}

} // namespace
