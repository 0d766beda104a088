/*
 * Checks the exact list of topics a session listens to, order included, without any broker. Each
 * case builds a fresh world, adjusts the account before it is built or the session afterwards, and
 * compares the result with a list put together by two small helpers. The order is part of the
 * contract, as the expected lists are compared element by element.
 */
#include "core/link/MqttTopics.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

using Topics = std::vector<std::string>;

// The member's topics: board 100 is the main board, board 101 no IP product (so not heard).
Topics boardTopics(const std::string& uid, std::int64_t deviceUserId) {
    // Only the last of the five topics carries the id: for HV-MAIN-1 and 555 it is
    // "HV-MAIN-1/Users/555".
    const std::string id = std::to_string(deviceUserId);
    return {uid + "/GuestManager", uid + "/Building", uid + "/Music", uid + "/Users",
            uid + "/Users/" + id};
}

Topics joined(Topics head, const Topics& tail) {
    // `head` is a copy, so the shared `mainBoard` list can be extended in several cases without
    // changing.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(MqttTopics, FollowTheSessionInTheirOrder) {
    const test::ItemFixtureIds ids;
    const std::string user = "server/user/" + std::to_string(ids.memberId);
    const std::string building = "server/building/" + std::to_string(ids.buildingId);
    const Topics mainBoard = boardTopics("HV-MAIN-1", ids.memberId);
    // `account` edits the JSON the world is built from, `session` the live objects afterwards. In
    // the guest's case 4242 replaces the member's id in the board topics, while the "server/user/"
    // topic keeps the member's own.
    const struct {
        const char* name;
        std::function<void(Json&)> account;
        std::function<void(test::ItemWorld&)> session;
        Topics expected;
    } cases[] = {
        {"a member: the main board's five, the user, the building",
         {},
         {},
         joined(mainBoard, {user, building})},
        {"an admin hears the staff notifications last",
         [](Json& account) { account["role"] = "admin"; },
         {},
         joined(mainBoard, {user, building, "notifications"})},
        {"a waiting guest hears its building first",
         {},
         [](test::ItemWorld& world) {
             world.user().guest = true;
             world.user().waiting = true;
             world.user().guestBuildingId = 77;
             world.user().guestDeviceUserId = 4242; // a guest speaks under its device's id
         },
         joined(joined({"server/building/77"}, boardTopics("HV-MAIN-1", 4242)), {user, building})},
        {"a touch panel speaks under its device id and hears its two topics last",
         {},
         [](test::ItemWorld& world) {
             world.app.auth().touchPanelMode = true;
             world.app.auth().registration.deviceId = 555;
             world.app.auth().registration.uid = "TP-9";
         },
         joined(boardTopics("HV-MAIN-1", 555),
                {user, building, "TP-9/TouchPanel", "TP-9/TouchPanelSync"})},
        {"an IP board that is not the main board is heard too",
         [](Json& account) { account["versions"][1]["communication_mode"] = "ip"; },
         {},
         joined(joined(mainBoard, boardTopics("HV-CMB01-1", ids.memberId)), {user, building})},
        {"a non-main board without a catalogue version is skipped, the rest goes on",
         [](Json& account) { account["buildings"][0]["devices"][1]["version_id"] = 999; },
         {},
         joined(mainBoard, {user, building})},
        {"nobody signed in: nothing",
         {},
         [](test::ItemWorld& world) { world.app.auth().user.reset(); },
         {}},
    };
    for (const auto& c : cases) {
        test::ItemWorld world(Json::array(), c.account);
        // Most cases leave this function empty, and calling an empty std::function throws.
        if (c.session) c.session(world);
        EXPECT_EQ(MqttTopics::of(world.app.auth()), c.expected) << c.name;
    }
}

} // namespace
