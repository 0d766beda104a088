// A Combo wall panel's access page against the simulated board on loopback UDP: the tap asks the
// panel for its lists, the page sends the chosen favourites, and the panel's report turns the
// progress into the green check.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/touchpanel/TouchPanelPage.h"
#include "ui/items/touchpanel/TouchPanelView.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Follows one send through the real protocol: the tap requests the lists, the answer enables the
// button, the click sends, and the next report shows the check. Nothing is fed to the panel by
// hand, so every step depends on the one before.
TEST(TouchPanelEndToEnd, AComboSendReachesThePanelAndItsReportShowsTheCheck) {
    const std::int64_t panelId = test::itemIdOf(ItemTypes::touchPanel);
    // Keeping just the panel and one light makes the favourites predictable: selecting all must
    // give exactly these two ids.
    Json records = Json::array();
    for (const Json& record : test::itemRecordsOfEveryKind())
        if (record["id"] == panelId || record["id"] == test::itemIdOf(ItemTypes::swLight))
            records.push_back(record);
    test::SimulatedBoardWorld board;
    // The simulator has to know the panel under the same id, or it would have no state to report
    // for it.
    board.boardItems = Json::array({Json{{"id", panelId}, {"kind", "touchPanel"}}});
    // The main board is a Combo panel's product that speaks IP.
    board.adjustAccount = [](Json& account) {
        // The panel's kind is expected to come out as Combo from this product entry, so the
        // device's version_id below has to match its id, 42.
        account["versions"].push_back({{"id", 42},
                                       {"persian_name", "Combo"},
                                       {"type_name", "HV-CMB01"},
                                       {"communication_mode", "ip"}});
        account["buildings"][0]["devices"][0]["version_id"] = 42;
    };
    // A failed ASSERT inside start() would end start() alone. The wrapper ends the test as well,
    // before it uses a board that did not come up.
    ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys, {}, true, records));
    board.world->user().initItems();
    const auto panel = board.world->item<TouchPanel>(ItemTypes::touchPanel);
    ASSERT_EQ(panel->kind, TouchPanelType::Combo);

    Application& app = board.app();
    Language language = Language::English;
    // Filled by the presenter's callback, which captures it by reference, so it is declared before
    // the presenter. Being declared after `board`, it is also destroyed before the application it
    // uses.
    std::unique_ptr<TouchPanelPage> page;
    TouchPanelPresenter presenter({test::darkColors(), language, app.snackbar(), app.itemRenames()},
                                  &app.auth(), [&](const std::shared_ptr<TouchPanel>& tapped) {
                                      page = std::make_unique<TouchPanelPage>(
                                          tapped, TouchPanelPageParts{test::darkColors(),
                                                                      language,
                                                                      app.snackbar(),
                                                                      app.clock(),
                                                                      app.touchPanelAccess(),
                                                                      {}});
                                      page->show();
                                  });
    presenter.onClick(panel, nullptr);
    ASSERT_TRUE(page);
    page->selectTab(TouchPanelPage::Tab::Favorites);
    TouchPanelStatusBar* bar = page->statusBar(TouchPanelPage::Tab::Favorites);
    // The panel's lists, asked for by the tap, enable sending.
    ASSERT_TRUE(test::waitUntil([&] { return bar->actionButton()->isEnabled(); }));

    QTest::mouseClick(bar->selectAllButton(), Qt::LeftButton);
    // Select all writes straight into the panel's list, in the order of the rows. The panel itself
    // counts as a possible favourite.
    ASSERT_EQ(panel->favorites,
              (std::vector<std::int64_t>{test::itemIdOf(ItemTypes::swLight), panelId}));
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    // The report may already have arrived over loopback, so either state is right here.
    EXPECT_TRUE(bar->showsProgress() || bar->showsCheck());
    ASSERT_TRUE(test::waitUntil([&] { return bar->showsCheck(); }));
    EXPECT_FALSE(page->saving());
    // Compares with what the simulator stored, which shows that the list arrived there and was not
    // merely accepted by the page.
    EXPECT_EQ(board.simulator->items().state(panelId)->value("favorites", Json()),
              Json(panel->favorites));
}

} // namespace
} // namespace halvoro
