/*
 * Checks which device user id an Auth reports and how it finds buildings and boards. The id
 * depends on the user, the panel mode and the registration. Searches start from the user, go
 * through the buildings' boards before the extra devices, and give null when no user is set.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(Auth, TheDeviceUserIdIsThePanelsTheGuestsOrTheAccountsId) {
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
        Auth auth;
        if (c.signedIn) {
            auth.user = std::make_shared<User>();
            auth.user->id = 31;
            auth.user->guest = c.guest;
            auth.user->guestDeviceUserId = 77;
        }
        auth.touchPanelMode = c.panel;
        // Set in every case, so the expected 0, 31 and 77 show that this id counts only while
        // touchPanelMode is on.
        auth.registration.deviceId = 9;
        EXPECT_EQ(auth.deviceUserId(), c.expected) << c.what;
    }
}

TEST(Auth, FindsTheAccountsBuildingsAndBoardsAndNothingAfterSignOut) {
    Auth auth;
    EXPECT_EQ(auth.findBuilding(10), nullptr);
    EXPECT_EQ(auth.findDevice("B5"), nullptr);
    auth.user = std::make_shared<User>();
    auto home = std::make_shared<Building>("Home", 10);
    home->devices = {std::make_shared<KnxDevice>(5, "B5"), nullptr};
    // The null comes before home, so a search has to step over it to find anything.
    auth.user->buildings = {nullptr, home};
    auth.user->extraDevices = {std::make_shared<KnxDevice>(6, "B6"),
                               std::make_shared<KnxDevice>(5, "B5 again")};
    EXPECT_EQ(auth.findBuilding(10), home);
    EXPECT_EQ(auth.findDevice("B5"), home->devices[0].get());
    EXPECT_EQ(auth.findDeviceById(6), auth.user->extraDevices[0]);
    EXPECT_EQ(auth.findDeviceById(5), home->devices[0]) << "a building's board comes first";
    EXPECT_EQ(auth.findDevice("B7"), nullptr);
    // home still holds the building and its boards here; the searches fail because the account is
    // gone from auth.
    auth.logout();
    EXPECT_EQ(auth.findBuilding(10), nullptr);
    EXPECT_EQ(auth.findDeviceById(5), nullptr);
}
