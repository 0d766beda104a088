// The building charge through the window against the local API server: the building menu's
// entry opens it for the administrator, and an amount moved from the wallet shows in both
// balances once the server took it and the account is synchronised.
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/support/Snackbar.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "ui/dashboard/wallet/BuildingChargeDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// The same id ends the charge path looked for in the last checks, so a change here must be made
// there too.
constexpr std::int64_t kChargeVilla = 10;

// The order of the members matters, because they are built from the top down. The API reads its
// accounts file from dir, and the app needs both the running API and the key folder. Destruction
// goes the other way, so the app is gone before the server and the folders it uses.
struct ChargeOverHttps {
    QTemporaryDir dir;
    test::FakeApi api{
        test::FakeApi::Options{.accountsFile = test::demoAccountsWith(dir, [](Json&) {}),
                               .brokerHost = {},
                               .brokerPort = 0}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};

    // The store is opened before signing in, and the building is selected last. A constructor
    // cannot use ASSERT, so a failed sign-in is recorded and the test runs on; later failures may
    // then only follow from that one.
    ChargeOverHttps() {
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09123456789"));
        app.app.buildingController().selectedBuildingId = kChargeVilla;
    }
    // Keeps the order in which the API lists its requests. One without a path gives an empty
    // string, so the positions still match.
    std::vector<std::string> paths() {
        std::vector<std::string> found;
        for (const Json& request : api.requests())
            found.push_back(request.value("path", ""));
        return found;
    }
};

} // namespace

TEST(BuildingChargeEndToEnd, FromTheMenuAnAmountMovesFromTheWalletToTheBuilding) {
    ChargeOverHttps world;
    test::ShownAppWindow shown(world.app.app, {1280, 800});
    AppWindow& window = shown.window;
    std::vector<std::pair<std::string, std::string>> snackbars;
    QObject::connect(&world.app.app.snackbar(), &Snackbar::shown, &window,
                     [&snackbars](const std::string& title, const std::string& message) {
                         snackbars.emplace_back(title, message);
                     });
    auto* menu = test::openBuildingMenu(window, world.app.app.routes());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->entryButton(BuildingFeature::BuildingCharge)) << "the administrator's entry";
    QTest::mouseClick(menu->entryButton(BuildingFeature::BuildingCharge), Qt::LeftButton);

    auto* dialog = test::waitForDialogWidget<BuildingChargeDialog>(&window);
    ASSERT_TRUE(dialog);
    // The figures and rows are compared once the dialog reports its load as ended; before that
    // they need not be there.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->buildingLoading(); }));
    EXPECT_EQ(dialog->walletText(), QStringLiteral("250000 تومان"));
    EXPECT_EQ(dialog->buildingText(), QStringLiteral("120000 تومان"));
    ASSERT_EQ(dialog->rows().size(), 3u);
    EXPECT_EQ(dialog->rows()[1].label->text(), QStringLiteral("پیامک سیم کارت مجازی"));

    // Forgets the requests made by signing in and by opening the dialog, so the order checked at
    // the end is that of the charge alone.
    world.api.clearRequests();
    QTest::keyClicks(dialog->amountField(), QStringLiteral("8000"));
    QTest::mouseClick(dialog->chargeButton(), Qt::LeftButton);
    auto* asked = test::waitForDialogWidget<ConfirmationDialog>(&window);
    ASSERT_TRUE(asked);
    const QString ok = uiText(AppLocalizations(world.app.app.language()).ok());
    // The button is found by its text in the application's current language. If none carries it,
    // nothing is clicked and the wait for the snackbar fails.
    for (QPushButton* button : asked->findChildren<QPushButton*>())
        if (button->text() == ok) QTest::mouseClick(button, Qt::LeftButton);
    // The answer comes through the event loop, so the snackbar marks the moment from which the
    // results can be read.
    ASSERT_TRUE(test::waitUntil([&] { return !snackbars.empty(); }));
    EXPECT_EQ(snackbars.back(), (std::pair<std::string, std::string>{
                                    "شارژ ساختمان", "شارژ ساختمان با موفقیت افزایش یافت"}));
    EXPECT_FALSE(dialog->submitting());
    EXPECT_TRUE(dialog->errorLabel()->isHidden());
    EXPECT_TRUE(dialog->amountField()->text().isEmpty());
    // 250000 - 8000 leaves 242000 in the wallet, and 120000 + 8000 makes 128000 for the building.
    EXPECT_EQ(dialog->walletText(), QStringLiteral("242000 تومان"));
    EXPECT_EQ(dialog->buildingText(), QStringLiteral("128000 تومان"));
    // The account's own record must agree with the labels, so a dialog that merely did the sum on
    // screen would fail here.
    EXPECT_EQ(world.app.app.auth().user->walletAmount, 242000);
    EXPECT_EQ(world.app.app.auth().user->findBuilding(kChargeVilla)->balance, 128000)
        << "the synchronised record";
    EXPECT_EQ(dialog->rows().size(), 3u) << "the transactions wait for the next read";
    // The charge, then the wallet, then the whole account again.
    const std::vector<std::string> paths = world.paths();
    // The position of the first request with this path. A path that was never requested gives the
    // size of the list, which is why a position below the size proves that the request was made.
    const auto at = [&](const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) - paths.begin();
    };
    ASSERT_LT(at("/api/building/increaseBalance/10"), std::ssize(paths));
    // A missing wallet request would pass this line, since its position is the size, but it fails
    // the next one: no position is greater than the size.
    EXPECT_LT(at("/api/building/increaseBalance/10"), at("/api/wallet/getWalletInfo"));
    EXPECT_LT(at("/api/wallet/getWalletInfo"), at("/api/synchronization"));
    EXPECT_LT(at("/api/synchronization"), std::ssize(paths));
}

} // namespace halvoro
