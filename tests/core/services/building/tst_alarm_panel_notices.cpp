// The alarm panels tell the user what happened through the application, not themselves: their
// news reaches the snackbar in the panel's words, also from the records of an account signed in
// again (a synchronisation's new records).
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(AlarmPanelNotices, APanelsNewsReachesTheSnackbarAlsoAfterTheAccountIsReplaced) {
    test::ItemWorld world;
    CapturedSnackbars snackbars(world.app.app.snackbar());
    const auto synchronised =
        world.app.signIn(test::itemWorldAccount(test::itemRecordsOfEveryKind()));
    const auto panel = std::dynamic_pointer_cast<Security>(
        synchronised->buildings.front()->findItem(test::itemIdOf(ItemTypes::security)));
    ASSERT_TRUE(panel && panel != world.item<Security>(ItemTypes::security));

    panel->onUpdateItem(parseJson(R"({"status": 0})"));
    panel->onUpdateItem(parseJson(R"({"status": 1})"));
    panel->onUpdateItem(parseJson(R"({"com": 17, "faults": [9]})"));
    panel->onUpdateItem(parseJson(R"({"status": 0})"));
    panel->setActivation(1);

    const std::string home = synchronised->buildings.front()->name;
    EXPECT_EQ(snackbars.shown,
              (std::vector<std::pair<std::string, std::string>>{
                  {home, "سیستم امنیتی فعال شد"},
                  {"خطا در فعال سازی امنیتی",
                   "به دلیل فعال بودن ناحیه های امنیتی امکان فعال سازی امنیتی وجود ندارد"},
                  {home, "سیستم امنیتی غیر فعال شد"},
                  {"هشدار", "ابتدا یکی از ناحیه های امنیتی را فعال کنید"}}));
}
