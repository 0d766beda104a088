// The dashboard page driven through its widgets: the columns and card widths, the cards that
// follow the records, opening a building, and what opening the page starts.
#include "DashboardWorld.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/session/MainService.h"
#include "core/services/session/ServerPushes.h"
#include "core/support/ServerGateway.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/BuildingView.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/MessageDialog.h"
#include "ui/dashboard/UserDashboard.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The page at `size`, shown.
std::unique_ptr<DashboardPage> shownPage(test::DashboardWorld& world, QSize size = {1100, 700}) {
    // The page is built from parts of the world, so callers declare the world first and the page
    // is destroyed before it. Handling the waiting events after show lets the layout settle before
    // a test reads visibility or geometry.
    auto page = std::make_unique<DashboardPage>(world.parts());
    page->resize(size);
    page->show();
    QCoreApplication::processEvents();
    return page;
}

// Finds the card by its building's id, not by its place, so it still works after cards were added
// or removed. A card may have no building, which is tested before the id is read. Returns null
// when no card matches.
BuildingView* cardOf(DashboardPage& page, std::int64_t buildingId) {
    for (BuildingView* card : page.body()->cards())
        if (card->building() && card->building()->id == buildingId) return card;
    return nullptr;
}

// A click on the card's name, in its header.
void tapHeader(BuildingView& card) {
    QTest::mouseClick(card.nameLabel(), Qt::LeftButton);
}

} // namespace

TEST(Dashboard, ColumnsAndCardWidthsFollowTheScreenWidth) {
    // The widths stand on both sides of each step: 599 is still a list and 600 has two columns,
    // 999 has two and 1000 three, 1400 has three and 1401 four.
    const struct {
        int width;
        bool list;
        int columns;
    } cases[] = {{420, true, 1},   {599, true, 1},   {600, false, 2}, {999, false, 2},
                 {1000, false, 3}, {1400, false, 3}, {1401, false, 4}};
    test::DashboardWorld world;
    // The direction belongs to the whole application, not to this page. It is set before the page
    // is built and put back at the end, or later tests in the same process would be laid out from
    // the right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto page = shownPage(world);
    for (const auto& c : cases) {
        page->resize(c.width, 700);
        // The new width reaches the cards through events, so these must be handled before anything
        // is measured.
        QCoreApplication::processEvents();
        const UserDashboard& body = *page->body();
        EXPECT_EQ(UserDashboard::widthCalculator(c.width), c.columns) << c.width;
        EXPECT_EQ(body.showsList(), c.list) << c.width;
        EXPECT_EQ(body.columns(), c.columns) << c.width;
        // Margins of 10 and gaps of 10 between the columns share the width.
        const int expected =
            (c.width - 2 * UserDashboard::kMargin - (c.columns - 1) * UserDashboard::kSpacing) /
            c.columns;
        // Also guards the two cards read by index below.
        ASSERT_EQ(body.cards().size(), 2);
        // The division drops the remainder: 1000 wide gives (1000 - 20 - 20) / 3 = 320, and 1401
        // wide gives (1401 - 20 - 30) / 4 = 337 with 3 pixels over. The tolerance of 1 lets the
        // layout hand these out to some of the columns.
        for (const BuildingView* card : body.cards())
            EXPECT_NEAR(card->width(), expected, 1) << c.width;
        // Both corners are mapped to the page, so they can be compared whatever widgets lie
        // between the cards and the page.
        const QPoint villa = body.cards()[0]->mapTo(page.get(), QPoint());
        const QPoint office = body.cards()[1]->mapTo(page.get(), QPoint());
        if (c.list) {
            EXPECT_GT(office.y(), villa.y()) << "one under the other at " << c.width;
        } else {
            EXPECT_EQ(office.y(), villa.y()) << "side by side at " << c.width;
            // Persian reads from the right: the first building stands rightmost.
            EXPECT_GT(villa.x(), office.x()) << c.width;
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(Dashboard, WithoutBuildingsOrAccountTheLogoAndContactSupportShow) {
    // An account with an empty list of buildings and no account at all are different inputs that
    // must lead to the same view. The empty optional stands for the second.
    Json noBuildings = test::userFixture();
    noBuildings["buildings"] = Json::array();
    for (const std::optional<Json>& account :
         {std::optional<Json>(noBuildings), std::optional<Json>()}) {
        test::DashboardWorld world(account);
        auto page = shownPage(world, {420, 720});
        const UserDashboard& body = *page->body();
        EXPECT_TRUE(body.emptyView()->isVisible());
        EXPECT_TRUE(body.cards().empty());
        // Gathers the texts of all labels in the view, so an extra label or another order fails as
        // well as a wrong text. The support control is checked apart from them.
        QStringList texts;
        for (const QLabel* label : body.emptyView()->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("برای شما هیچ ساختمانی تعریف نشده "),
                                      QStringLiteral("لطفا با پشتیبانی تماس بگیرید")}));
        ASSERT_TRUE(body.contactSupport()->isVisible());
        EXPECT_EQ(body.contactSupport()->text(), QStringLiteral("ارتباط با پشتیبانی"));
    }
}

TEST(Dashboard, CardsShowTheLinkAdministratorAndSerialOnlyWhereThereAreSome) {
    test::DashboardWorld world;
    auto page = shownPage(world);
    BuildingView* villa = cardOf(*page, 10);
    BuildingView* office = cardOf(*page, 20);
    ASSERT_TRUE(villa && office);
    EXPECT_EQ(villa->nameLabel()->text(), QStringLiteral("Villa"));
    EXPECT_TRUE(villa->connection());
    EXPECT_FALSE(office->connection()) << "no main board, no link icon";
    EXPECT_EQ(villa->detail(QStringLiteral("شناسه")), QStringLiteral("10"));
    EXPECT_EQ(villa->detail(QStringLiteral("مدیر")), QStringLiteral("Owner"));
    EXPECT_EQ(villa->detail(QStringLiteral("سریال")), QStringLiteral("HBR-000000000000000000A1"));
    // The two gaps differ: without an administrator the row stays and says so in words, while
    // without a serial the detail is empty.
    EXPECT_EQ(office->detail(QStringLiteral("مدیر")), QStringLiteral("نامشخص"));
    EXPECT_EQ(office->detail(QStringLiteral("سریال")), QString());
}

TEST(Dashboard, TheArrowOpensAndClosesTheDetailsAndTheHeaderNeverDoes) {
    test::DashboardWorld world;
    auto page = shownPage(world);
    BuildingView* villa = cardOf(*page, 10);
    // The details start closed, so the first click on the arrow opens them.
    EXPECT_FALSE(villa->details()->isVisible());
    QTest::mouseClick(villa->arrowButton(), Qt::LeftButton);
    EXPECT_TRUE(villa->expanded());
    EXPECT_TRUE(villa->details()->isVisible());
    // The arrow's turn is counted in whole turns, so 0.5 is half a circle. The details are already
    // visible while the animation has yet to run.
    EXPECT_EQ(villa->turn().duration(), BuildingView::kTurnMs);
    EXPECT_EQ(villa->turn().startValue().toReal(), 0.0);
    EXPECT_EQ(villa->turn().endValue().toReal(), 0.5);
    // Moves the animation to its end by hand, so the test needs no real time and does not depend
    // on the speed of the machine.
    villa->turn().setCurrentTime(BuildingView::kTurnMs);
    EXPECT_EQ(villa->arrowTurn(), 0.5) << "pointing up";
    EXPECT_TRUE(world.pushed.empty()) << "the arrow opens no building";

    // Redraws keep it open.
    world.app.clock.advance(4000);
    // The clock moved 4 s, which covers two of the 2 s redraws. The card is looked up again by its
    // id, so the check holds for whichever card now shows the building.
    EXPECT_TRUE(cardOf(*page, 10)->expanded());

    QTest::mouseClick(villa->arrowButton(), Qt::LeftButton);
    EXPECT_FALSE(villa->expanded());
    EXPECT_FALSE(villa->details()->isVisible());
    // Closing runs the same animation the other way, from half a turn back to none.
    EXPECT_EQ(villa->turn().startValue().toReal(), 0.5);
    EXPECT_EQ(villa->turn().endValue().toReal(), 0.0);

    // The details are closed at this point, so a header that toggled them would show here. The
    // single pushed route also proves that neither click on the arrow pushed one.
    tapHeader(*villa);
    EXPECT_FALSE(villa->expanded());
    EXPECT_EQ(world.pushed, std::vector<std::string>{"/building"});
}

TEST(Dashboard, ATapPushesTheBuildingPageWithThatBuildingSelected) {
    test::DashboardWorld world;
    auto page = shownPage(world);
    // Tells the routes that the dashboard is the page on screen. Whether a tap pushes the building
    // page depends on the current page, so this comes before the tap.
    world.app.app.routes().shown("/dashboard");
    // The click goes to the card itself at a point of its own, not to the name label, so the
    // card's surface must open the building too.
    QTest::mouseClick(cardOf(*page, 20), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(world.app.auth().selectedBuildingId, 20);
    EXPECT_EQ(world.pushed, std::vector<std::string>{"/building"});
    EXPECT_EQ(world.app.app.routes().current(), "/building");

    // The building page already shows: no second one.
    tapHeader(*cardOf(*page, 10));
    // The selection moves on to building 10 although nothing is pushed: one entry in the list is
    // still the first tap's. The open building page thus has a new selection to follow.
    EXPECT_EQ(world.app.auth().selectedBuildingId, 10);
    EXPECT_EQ(world.pushed.size(), 1u);
}

TEST(Dashboard, OnlyMembersAndActiveSupportStaffMayEnter) {
    // Membership and a support assignment are varied apart, so the cases show that either is
    // enough and that an assignment which is not active counts as none.
    const struct {
        const char* name;
        bool member;
        int employeeActive; // -1: no assignment
        bool enters;
    } cases[] = {
        {"member", true, -1, true},
        {"neither", false, -1, false},
        {"inactive support staff", false, 0, false},
        {"active support staff", false, 1, true},
    };
    for (const auto& c : cases) {
        Json account = test::userFixture();
        // A reference into the account, so emptying the users below changes the account itself.
        // This has to happen before the world is built from it.
        Json& office = account["buildings"][1];
        if (!c.member) office["users"] = Json::array();
        account["employees"] = Json::array();
        // With -1 the list of employees stays empty. With 0 or 1 it gets one entry for building
        // 20, the office that is tapped below.
        if (c.employeeActive >= 0)
            account["employees"].push_back(
                {{"building_id", 20}, {"employee_id", 7}, {"active", c.employeeActive}});
        test::DashboardWorld world(account);
        auto page = shownPage(world);
        world.app.app.routes().shown("/dashboard");
        tapHeader(*cardOf(*page, 20));
        // A refused tap must leave the page as it was: no route pushed, no building selected, and
        // a notice that says why. For a tap that enters, all three are the other way round.
        EXPECT_EQ(!world.pushed.empty(), c.enters) << c.name;
        EXPECT_EQ(world.app.auth().selectedBuildingId.has_value(), c.enters) << c.name;
        DetailsDialog* notice = test::dialogOver<DetailsDialog>(page.get());
        EXPECT_EQ(notice != nullptr, !c.enters) << c.name;
        if (notice) {
            EXPECT_EQ(notice->header()->title()->text(), QStringLiteral("اخطار")) << c.name;
        }
    }
}

TEST(Dashboard, CardsRedrawWhenTheRecordsChange) {
    test::DashboardWorld world;
    auto page = shownPage(world);
    BuildingView* villa = cardOf(*page, 10);
    KnxDevice* board = world.building(10)->getDevice();
    ASSERT_TRUE(board);
    // The starting point for the link check further down: the board has no link yet, so the icon
    // is a warning.
    EXPECT_EQ(villa->connection()->view().glyph(), StatusGlyph::warning);

    // A saved session: at once.
    world.building(10)->name = "Villa by the sea";
    // The clock is not moved between this call and the check, so the new name can come from the
    // notification alone and not from the timed redraw.
    world.app.app.buildingController().notifyChanged();
    EXPECT_EQ(villa->nameLabel()->text(), QStringLiteral("Villa by the sea"));

    // A ticket answer: within the 2 s redraw.
    world.building(20)->ticketBadge = true;
    // Changing the record draws nothing by itself; the mark has to wait for the redraw. This check
    // makes sure that the one after the clock's step means something.
    EXPECT_FALSE(cardOf(*page, 20)->ticketMark()->isVisible());
    world.app.clock.advance(2000);
    EXPECT_TRUE(cardOf(*page, 20)->ticketMark()->isVisible());

    // A board's link: as soon as its session says so.
    world.app.app.boardSessions().of(*board).setLocalUp(true);
    // Again without moving the clock: the session's change reaches the icon directly.
    EXPECT_EQ(villa->connection()->view().glyph(), StatusGlyph::wifi);

    // A building gone after a synchronisation.
    world.user->buildings.pop_back();
    // The removed building is the last in the list, Office. Its card has to go with the redraw, so
    // a pointer to it kept from before must not be used afterwards.
    world.app.clock.advance(2000);
    EXPECT_EQ(page->body()->cards().size(), 1);
}

TEST(Dashboard, OpeningLogsInToEveryMainBoardAndRunsTheForcedSynchronisationWhileDue) {
    // The same opening is run twice and differs in the synchronisation alone. The login to the
    // board is expected both times.
    for (const bool due : {true, false}) {
        test::DashboardWorld world(test::userFixture(), due);
        auto page = shownPage(world);
        // Read straight after the page opened, with the clock untouched, so the login belongs to
        // the opening and not to a later redraw.
        const auto logins = world.app.sent.of(CommandTypes::COMM_SYS_LOGIN);
        ASSERT_EQ(logins.size(), 1u) << "Villa's main board; Office has none";
        EXPECT_EQ(logins.front().device, world.building(10)->getDevice());
        EXPECT_EQ(world.requests(Urls::synchronization), due ? 1u : 0u);
    }
}

TEST(Dashboard, ServerMessagesOpenAfterTwoSecondsOncePerRun) {
    test::DashboardWorld world;
    // The messages are in place before the page opens, as they would be for an account that is
    // already loaded.
    test::setMessages(*world.user, {test::serverMessage(1, "one"), test::serverMessage(2, "two")});
    auto page = shownPage(world);
    world.app.clock.advance(1999);
    // 1999 ms is one short of the delay and the next step makes it 2000, so the pair pins the
    // limit exactly.
    EXPECT_FALSE(test::dialogOver<MessageDialog>(page.get()));
    world.app.clock.advance(1);
    MessageDialog* dialog = test::dialogOver<MessageDialog>(page.get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->messages().size(), 2u);
    // A tap beside it does not close it.
    DialogRoute* route = DialogRoute::topmostOver(page.get());
    // The point (3, 3) lies in the corner of the route that covers the page, outside the dialog in
    // its middle.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(route->isVisible());
    route->close();
    // Set once the dialog was closed. It is kept in the service and not in the page, so it also
    // holds for the next page built in this run.
    EXPECT_TRUE(world.app.app.mainService().messagesShown);

    // Opened again in this run: no dialog.
    auto again = shownPage(world);
    world.app.clock.advance(2000);
    EXPECT_FALSE(test::dialogOver<MessageDialog>(again.get()));
}

TEST(Dashboard, NoMessageDialogWhenAllAreHiddenOrThePageHasGone) {
    test::DashboardWorld world;
    // The last argument marks the message as hidden, which leaves nothing to show when the two
    // seconds are over.
    test::setMessages(*world.user, {test::serverMessage(1, "one", false, true)});
    auto page = shownPage(world);
    world.app.clock.advance(2000);
    EXPECT_FALSE(DialogRoute::topmostOver(page.get()));

    // This message could be shown, so what keeps the dialog away in the second half is the page's
    // end and not a lack of messages. The first page's delay has already passed.
    test::setMessages(*world.user, {test::serverMessage(2, "two")});
    auto gone = shownPage(world);
    // Destroys the page while its delay is still running. The delayed step must not reach the
    // destroyed page, and the messages must not count as shown, or the user would miss them on the
    // next opening.
    gone.reset();
    world.app.clock.advance(2000);
    EXPECT_FALSE(world.app.app.mainService().messagesShown);
}

TEST(Dashboard, TheWindowShowsItByRouteAndTellsTheSessionWhichPageShows) {
    test::DashboardWorld world;
    // The window's own push, as the application has it.
    QObject::connect(&world.app.app.routes(), &AppRoutes::pushed, world.window.get(),
                     [&](const std::string& route) {
                         world.window->navigator().push(QString::fromStdString(route));
                     });
    world.window->show();
    Navigator& navigator = world.window->navigator();
    // Goes through the routes, which the connection above carries on to the window. The window
    // changes its page by way of the event loop, hence the wait.
    world.app.app.routes().replaceAll("/dashboard");
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/dashboard"); }));
    EXPECT_TRUE(world.window->findChild<DashboardPage*>());
    // A page pushed over it, then back: the session's page follows both ways, so the flows
    // that leave a building page for the dashboard know where the user is.
    world.app.app.routes().push("/update");
    // The whole stack is compared, which proves that the dashboard stays beneath the pushed page.
    ASSERT_TRUE(test::waitUntil([&] {
        return navigator.routes() == QStringList{"/dashboard", "/update"};
    }));
    EXPECT_EQ(world.app.app.routes().current(), "/update");
    // Going back starts in the window and not in the routes, so the window has to report the page
    // that shows again.
    navigator.back();
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(world.app.app.routes().current(), "/dashboard");
}

TEST(ServerQuestions, AGuestAskingToEnterIsPutToTheAdministratorWhoseNameIsSent) {
    test::DashboardWorld world;
    world.window->resize(1024, 720);
    world.window->show();
    // Drops the requests that were already waiting, so the last one examined below is the answer
    // to the question.
    world.app.server.waiting.clear();
    // The value is JSON written as a string inside JSON, so it has to be parsed a second time. The
    // payload names no building: the 10 sent back in the answer is the one in the topic.
    world.app.app.serverPushes().handleMessage(
        "server/building/10",
        QByteArray::fromStdString(
            Json{{"command", 20}, {"value", R"({"id":"r-7","name":"Sara","guestName":"Guest 3"})"}}
                .dump()));
    auto* question = test::dialogOver<RenameDialog>(world.window.get());
    ASSERT_TRUE(question);
    // The two names have different uses: the suggested guest name fills the field, and the other
    // stands in the question.
    EXPECT_EQ(question->field()->text(), QStringLiteral("Guest 3"));
    EXPECT_EQ(question->header()->title()->text(),
              QStringLiteral("آیا اجازه دسترسی به Saraمی دهید؟"));
    // The field already holds the suggestion, so it is selected first; otherwise the typed text
    // would be added to "Guest 3" instead of replacing it.
    question->field()->selectAll();
    QTest::keyClicks(question->field(), QStringLiteral("Sara's phone"));
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    // The request's id must come back unchanged, as it ties the answer to the guest who asked.
    ASSERT_EQ(world.requests(Urls::guestAdminConfirmation), 1u);
    EXPECT_EQ(
        world.app.server.waiting.back().query,
        (ServerGateway::Query{{"building_id", "10"}, {"id", "r-7"}, {"name", "Sara's phone"}}));
}

TEST(ServerQuestions, AStaffNotificationWithoutATrayShowsInTheWindow) {
    test::DashboardWorld world;
    // The role makes the account one of the staff, for whom the notification is meant; it has to
    // be set before the message arrives.
    world.user->role = "employee";
    // Has to listen before the message is handled, because the snackbar is recorded when it is
    // shown.
    CapturedSnackbars shown(world.app.app.snackbar());
    world.app.app.serverPushes().handleMessage(
        "notifications", R"({"from":"Ali","title":"Door","message":"left open"})");
    ASSERT_EQ(shown.shown.size(), 1u);
    // The sender goes into the heading, while the notification's own title and text share the
    // body, parted by a line break.
    EXPECT_EQ(shown.shown[0],
              (std::pair<std::string, std::string>{"پیام جدید از طرف Ali", "Door\nleft open"}));
}
