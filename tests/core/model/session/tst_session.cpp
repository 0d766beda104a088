/*
 * Checks the device user id a Session reports and its searches for buildings and boards, before an
 * account is set, with one, and after logout. The user object is the root of the searches, while
 * the panel's id lies on the session itself and needs no user.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Session.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(Session, TheDeviceUserIdIsThePanelsTheGuestsOrTheAccountsId) {
    struct Case {
        const char* what;
        bool signedIn, guest, panel;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"nobody signed in", false, false, false, 0},
        {"an account", true, false, false, 31},
        {"a guest", true, true, false, 77},
        {"a wall panel", true, false, true, 9},
        {"a panel without account", false, false, true, 9},
    };
    for (const Case& c : cases) {
        Session session;
        if (c.signedIn) {
            session.user = std::make_shared<User>();
            session.user->id = 31;
            session.user->guest = c.guest;
            session.user->guestDeviceUserId = 77;
        }
        // Panel mode selects the id: with 9 set in all cases, the account still gives 31 and the
        // guest 77, and a panel gives 9 even without a user.
        session.touchPanelMode = c.panel;
        session.touchPanelDeviceId = 9;
        EXPECT_EQ(session.deviceUserId(), c.expected) << c.what;
    }
}

TEST(Session, FindsTheAccountsBuildingsAndBoardsAndNothingAfterSignOut) {
    Session session;
    EXPECT_EQ(session.findBuilding(10), nullptr);
    EXPECT_EQ(session.findDevice("B5"), nullptr);
    session.user = std::make_shared<User>();
    auto home = std::make_shared<Building>("Home", 10);
    home->devices = {std::make_shared<KnxDevice>(5, "B5"), nullptr};
    session.user->buildings = {nullptr, home};
    session.user->extraDevices = {std::make_shared<KnxDevice>(6, "B6")};
    EXPECT_EQ(session.findBuilding(10), home);
    EXPECT_EQ(session.findDevice("B5"), home->devices[0].get());
    // Board 6 belongs to no building, so it is found only if the search goes on to the extra
    // devices.
    EXPECT_EQ(session.findDeviceById(6), session.user->extraDevices[0]);
    EXPECT_EQ(session.findDevice("B7"), nullptr);
    session.logout();
    EXPECT_EQ(session.findBuilding(10), nullptr);
    EXPECT_EQ(session.findDeviceById(5), nullptr);
}
