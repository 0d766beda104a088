// A player's request for a user's Bluetooth access against the simulated main board over
// loopback UDP: the request reaches the screens read, the answer goes back to the board that
// asked, and one request is shown at a time, the next no sooner than 5 s after the last was done
// with (on a stepped clock).
#include "core/model/building/Building.h"
#include "core/model/item/OnOffItem.h"
#include "core/services/devices/BluetoothAccessService.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvoro {
namespace {

constexpr std::int64_t kAccessPlayerId = 3101;
constexpr std::int64_t kAccessLightId = 3102;

// The main board with a player "Hall" on port 1 and a light, whose reported state tells that
// everything the board sent before it has been read.
struct AccessWorld {
    AccessWorld() {
        Json player = test::LinkWorld::itemRecord(kAccessPlayerId, 100, ItemTypes::musicPlayer);
        player["name"] = "Hall";
        const Json light = test::LinkWorld::itemRecord(kAccessLightId, 100);
        board.boardItems = Json::array({Json{{"id", kAccessLightId}, {"st", 0}}});
        board.start(test::BoardRoute::UdpWithKeys, {}, /*wallClock=*/false,
                    Json::array({player, light}));
        if (!board.world) return;
        QObject::connect(
            &service(), &BluetoothAccessService::accessRequested,
            [this](const BluetoothAccessRequest& request) { shown.push_back(request); });
    }
    BluetoothAccessService& service() { return board.app().bluetoothAccess(); }
    test::ManualClock& clock() { return board.world->app.clock; }
    // The board asks for `user`'s access to the player.
    void ask(const std::string& user) {
        ASSERT_TRUE(board.simulator->requestBluetoothAccess(kAccessPlayerId, 1, user));
    }
    // Waits until the client has read everything the board sent so far: the board reports the
    // light switched, after whatever it sent before.
    void allRead() {
        const std::int64_t next = ++light_ % 2;
        board.simulator->changeItems(Json::array({Json{{"id", kAccessLightId}, {"st", next}}}));
        const auto light =
            std::dynamic_pointer_cast<OnOffItem>(board.world->building().findItem(kAccessLightId));
        ASSERT_TRUE(light);
        ASSERT_TRUE(test::waitUntil([&] { return light->st == next; }));
    }
    const std::vector<Json>& answers() const {
        return board.simulator->musicBluetooth().accessAnswers();
    }

    test::SimulatedBoardWorld board;
    std::vector<BluetoothAccessRequest> shown;

private:
    std::int64_t light_ = 0;
};

} // namespace

TEST(BluetoothAccess, TheRequestIsShownReadAndItsAnswerGoesToTheBoardThatAsked) {
    struct Case {
        const char* name;
        bool approve;
        std::int64_t code;
        Json expected;
    };
    const std::vector<Case> cases{
        {"approved with the typed code", true, 123,
         Json{{"code", 123}, {"accept", 1}, {"port", 1}}},
        {"refused", false, 0, Json{{"code", 0}, {"accept", 0}, {"port", 1}}},
    };
    for (const Case& c : cases) {
        AccessWorld world;
        ASSERT_TRUE(world.board.world) << c.name;
        world.ask("Sara");
        ASSERT_TRUE(test::waitUntil([&] { return world.shown.size() == 1; })) << c.name;
        const BluetoothAccessRequest& request = world.shown.front();
        EXPECT_EQ(request.userName, "Sara");
        EXPECT_EQ(request.itemId, kAccessPlayerId);
        EXPECT_EQ(request.port, 1);
        EXPECT_EQ(request.itemName, std::optional<std::string>("Hall"));
        EXPECT_EQ(request.board, &world.board.board());
        ASSERT_TRUE(c.approve ? world.service().approve(request, c.code)
                              : world.service().refuse(request));
        ASSERT_TRUE(test::waitUntil([&] { return world.answers().size() == 1; })) << c.name;
        Json heard = world.answers().front();
        for (const char* key : {"code", "accept", "port"})
            EXPECT_EQ(heard.at(key), c.expected.at(key)) << c.name << " " << key;
        EXPECT_EQ(heard.at("r"), -1) << "the common keys follow";
    }
}

TEST(BluetoothAccess, OneRequestAtATimeAndTheNextFiveSecondsAfterTheLastWasDone) {
    AccessWorld world;
    ASSERT_TRUE(world.board.world);
    world.ask("Sara");
    world.clock().advance(1000);
    world.ask("Sara");
    ASSERT_NO_FATAL_FAILURE(world.allRead());
    EXPECT_EQ(world.shown.size(), 1u) << "two requests within a second show one";
    world.service().requestDone();
    EXPECT_TRUE(world.answers().empty()) << "the second was not answered";

    world.clock().advance(3000);
    world.ask("Reza");
    ASSERT_NO_FATAL_FAILURE(world.allRead());
    EXPECT_EQ(world.shown.size(), 1u) << "3 s after the last was done";
    world.clock().advance(BluetoothAccessService::kReopenAfterMs - 3000 - 1);
    EXPECT_TRUE(world.service().gateClosed()) << "4.999 s after";
    world.clock().advance(1000);
    world.ask("Reza");
    ASSERT_TRUE(test::waitUntil([&] { return world.shown.size() == 2; })) << "6 s after";
    EXPECT_EQ(world.shown.back().userName, "Reza");

    // Done twice (answered, then the dialog going): the second wait does not open the gate
    // under the next request.
    world.service().requestDone();
    world.clock().advance(4000);
    world.service().requestDone();
    world.clock().advance(1000);
    EXPECT_FALSE(world.service().gateClosed());
    world.ask("Nima");
    ASSERT_TRUE(test::waitUntil([&] { return world.shown.size() == 3; }));
    world.clock().advance(4500);
    world.ask("Nima");
    ASSERT_NO_FATAL_FAILURE(world.allRead());
    EXPECT_EQ(world.shown.size(), 3u) << "the third is still shown";
}

TEST(BluetoothAccess, ARequestWithoutAPortOrFromAGoneBoardIsNotAnswered) {
    test::LinkWorld links;
    BluetoothAccessService& service = links.app().bluetoothAccess();
    std::vector<BluetoothAccessRequest> shown;
    QObject::connect(&service, &BluetoothAccessService::accessRequested,
                     [&](const BluetoothAccessRequest& request) { shown.push_back(request); });
    links.deliver(links.main(), CommandTypes::COMM_AUDIO_BT_KEY_REQUEST,
                  R"({"name":"Sara","id":1})");
    EXPECT_TRUE(shown.empty()) << "nothing to answer to";
    EXPECT_FALSE(service.gateClosed());
    links.deliver(links.main(), CommandTypes::COMM_AUDIO_BT_KEY_REQUEST,
                  R"({"name":"Sara","id":424242,"port":2})");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].itemName, std::nullopt) << "the building has no item 424242";

    BluetoothAccessRequest request = shown[0];
    {
        auto gone = std::make_unique<KnxDevice>(7, "HV-GONE");
        request.board = gone.get();
        request.boardAlive = gone->lifetime();
    }
    EXPECT_FALSE(service.approve(request, 1));
    EXPECT_FALSE(service.refuse(request));
}

} // namespace halvoro
