// The side menu driven through its widgets: which entries each session sees, the wallet tile,
// and the profile, synchronisation, settings and sign-out entries.
#include "DashboardWorld.h"
#include "core/services/session/MainService.h"
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/SideMenu.h"
#include "ui/dashboard/WalletBalanceTile.h"
#include "ui/shell/ApplicationSettingsDialog.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/controls/VersionWidget.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvoro;
using Entry = SideMenu::Entry;

namespace {

// Opens the menu the way a user does, by clicking the page's own button, so each test also depends
// on that button working. The caller owns the returned page. The tests declare the world first, so
// the page built from its parts is destroyed before the world.
std::unique_ptr<DashboardPage> pageWithMenu(test::DashboardWorld& world) {
    auto page = std::make_unique<DashboardPage>(world.parts());
    page->resize(420, 820);
    page->show();
    QTest::mouseClick(page->menuButton(), Qt::LeftButton);
    // Work queued by the click is run here, so callers can read the menu's geometry and click its
    // entries straight away.
    QCoreApplication::processEvents();
    return page;
}

// Matches the exact visible text, so the caller must pass the label in the language being shown.
// With duplicates the first one found wins, and null means no match.
QPushButton* buttonNamed(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

} // namespace

// Each row builds its own world, puts the state in place and only then opens the menu. The vectors
// are compared whole, so a wrong order fails just as a missing or surplus entry does.
TEST(SideMenu, EntriesFollowPanelModeGuestRoleVersionsMessagesAndTheSignOutSetting) {
    using V = std::vector<Entry>;
    // Logout has to stay last here, because the "sign-out hidden" row derives its list by cutting
    // off the final element.
    const V member = {Entry::name,    Entry::wallet,      Entry::mobile,
                      Entry::email,   Entry::synchronize, Entry::addDevice,
                      Entry::version, Entry::settings,    Entry::logout};
    // The defaults describe an ordinary employee, so a row names only what differs. Designated
    // initializers must follow the order in which the fields are declared.
    const struct {
        const char* name;
        std::string role = "employee";
        bool guest = false;
        bool panel = false;
        // Empty means nothing is written to the store, which is a different case from a stored
        // "true". Both keep the logout entry, and so does "False": of the values tried, only the
        // exact text "false" removes it.
        std::optional<std::string> showLogout = std::nullopt;
        // Decides whether the download entry is expected: 11.2.0 brings it, while 0.0.0 and 11.1.6
        // do not.
        std::string serverVersion = "0.0.0";
        bool messages = false;
        V expected;
    } cases[] = {
        {.name = "member with the role employee", .expected = member},
        {.name = "employee_devices",
         .role = "employee_devices",
         .expected = {Entry::name, Entry::wallet, Entry::mobile, Entry::email, Entry::synchronize,
                      Entry::addDevice, Entry::packageManager, Entry::version, Entry::settings,
                      Entry::logout}},
        {.name = "admin",
         .role = "admin",
         .expected = {Entry::name, Entry::wallet, Entry::mobile, Entry::email, Entry::synchronize,
                      Entry::addDevice, Entry::packageManager, Entry::version, Entry::settings,
                      Entry::logout}},
        {.name = "guest",
         .guest = true,
         .serverVersion = "11.2.0",
         .messages = true,
         .expected = {Entry::name, Entry::version, Entry::downloadVersion, Entry::settings,
                      Entry::inbox, Entry::logout}},
        {.name = "wall panel",
         .role = "admin",
         .panel = true,
         .serverVersion = "11.2.0",
         .messages = true,
         .expected = {Entry::name, Entry::synchronize, Entry::version, Entry::downloadVersion,
                      Entry::settings, Entry::inbox}},
        {.name = "sign-out hidden",
         .showLogout = "false",
         .expected = V(member.begin(), member.end() - 1)},
        {.name = "\"true\"", .showLogout = "true", .expected = member},
        {.name = "\"False\" is no false", .showLogout = "False", .expected = member},
        {.name = "same version", .serverVersion = "11.1.6", .expected = member},
    };
    for (const auto& c : cases) {
        Json account = test::userFixture();
        // The role has to be in the account before the world is built from it. The guest flag,
        // panel mode and the rest are set on the finished world, still ahead of the menu.
        account["role"] = c.role;
        test::DashboardWorld world(account);
        world.user->guest = c.guest;
        world.app.auth().touchPanelMode = c.panel;
        if (c.showLogout) world.app.app.store().writeString(storeKeys::showLogout, *c.showLogout);
        world.app.app.statics().serverVersion = AppVersion{c.serverVersion};
        if (c.messages) test::setMessages(*world.user, {test::serverMessage(1, "hello")});
        auto page = pageWithMenu(world);
        SideMenu* menu = page->sideMenu();
        // A failed ASSERT leaves the whole test, so later rows would not run. The EXPECT checks
        // below let the loop go on, and the row name in their output tells which case broke.
        ASSERT_TRUE(menu) << c.name;
        EXPECT_EQ(menu->entries(), c.expected) << c.name;
        const QString name = menu->entryText(Entry::name);
        // In panel mode the first entry carries a fixed label instead of the account's name, even
        // though the same user is signed in.
        EXPECT_EQ(name, c.panel ? QStringLiteral("تاچ پنل") : QStringLiteral("Owner")) << c.name;
        // Skipping the text check hides nothing, since the list comparison above already fails if
        // the entry is wrongly absent. The label must quote the server's version, not the
        // installed one.
        if (menu->entry(Entry::downloadVersion)) {
            EXPECT_EQ(menu->entryText(Entry::downloadVersion),
                      QStringLiteral("دانلود نسخه 11.2.0"));
        }
    }
}

// Three states are covered: no address asks to register one, an address with verified 0 asks to
// confirm it, and with verified 1 the address itself is the label.
TEST(SideMenu, TheEmailEntryAsksToRegisterOrConfirmUntilTheAddressIsVerified) {
    const struct {
        std::string email;
        int verified;
        QString shown;
    } cases[] = {{"", 0, QStringLiteral("ثبت ایمیل")},
                 {"a@b.io", 0, QStringLiteral("تایید ایمیل")},
                 {"a@b.io", 1, QStringLiteral("a@b.io")}};
    for (const auto& c : cases) {
        test::DashboardWorld world;
        world.user->email = c.email;
        world.user->emailVerified = c.verified;
        auto page = pageWithMenu(world);
        EXPECT_EQ(page->sideMenu()->entryText(Entry::email), c.shown) << c.email;
    }
}

// The tile has two sources. An amount on the user is shown with no request at all, while an unset
// one leads to a single fetch whose result replaces the loading text.
TEST(SideMenu, TheWalletShowsAHeldAmountAtOnceAndFetchesOneOnlyWhenNoneIsHeld) {
    {
        test::DashboardWorld world;
        world.user->walletAmount = 750;
        auto page = pageWithMenu(world);
        const WalletBalanceTile* tile = page->sideMenu()->walletTile();
        EXPECT_EQ(tile->shownText(), QStringLiteral("کیف پول: 750 تومان"));
        EXPECT_EQ(world.requests(Urls::getWalletInfo), 0u);
    }
    // An empty reply stands for a request that failed. A reply without the amount and a failed one
    // both end at 0, so the tile never stays on its loading text.
    const struct {
        std::optional<std::string> reply;
        QString shown;
    } cases[] = {{R"({"walletAmount": 900})", QStringLiteral("کیف پول: 900 تومان")},
                 {R"({"msg": "ok"})", QStringLiteral("کیف پول: 0 تومان")},
                 {std::nullopt, QStringLiteral("کیف پول: 0 تومان")}};
    for (const auto& c : cases) {
        test::DashboardWorld world;
        world.user->walletAmount.reset();
        auto page = pageWithMenu(world);
        const WalletBalanceTile* tile = page->sideMenu()->walletTile();
        // The loading text can be checked reliably because the server answers only when the test
        // calls reply().
        EXPECT_EQ(tile->shownText(), QStringLiteral("در حال بارگذاری..."));
        ASSERT_EQ(world.requests(Urls::getWalletInfo), 1u);
        world.app.server.reply(c.reply ? std::optional(QByteArray::fromStdString(*c.reply))
                                       : std::nullopt);
        EXPECT_EQ(tile->shownText(), c.shown);
    }
}

TEST(SideMenu, ANameTypedIsSentAndShownOnceTheServerAccepts) {
    test::DashboardWorld world;
    auto page = pageWithMenu(world);
    QTest::mouseClick(page->sideMenu()->entry(Entry::name), Qt::LeftButton);
    // The cast gives null when the topmost dialog is of another type, so the ASSERT below also
    // proves that the right dialog opened.
    auto* rename = dynamic_cast<RenameDialog*>(DialogRoute::topmostOver(page.get())->content());
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->field()->text(), QStringLiteral("Owner"));
    // The field starts with the current name, so without clearing it the typed letters would join
    // "Owner" instead of replacing it.
    rename->field()->clear();
    QTest::keyClicks(rename->field(), QStringLiteral("Sara"));
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    // The ASSERT guards front() below, which must not be called on an empty list.
    ASSERT_EQ(world.requests(Urls::editProfile), 1u);
    EXPECT_EQ(world.app.server.waiting.front().query, (ServerGateway::Query{{"name", "Sara"}}));
    world.app.server.reply(QByteArray(R"({"msg":"ok"})"));
    // After the reply both the user record and the label in the still open menu must hold the new
    // name.
    EXPECT_EQ(world.user->name, "Sara");
    EXPECT_EQ(page->sideMenu()->entryText(Entry::name), QStringLiteral("Sara"));
}

TEST(SideMenu, AnEmailIsSetThenConfirmedByTheCodeSentToIt) {
    test::DashboardWorld world;
    // An empty, unverified address puts the entry in its "register" state, where a click asks for
    // an address rather than a code.
    world.user->email.clear();
    world.user->emailVerified = 0;
    auto page = pageWithMenu(world);
    QTest::mouseClick(page->sideMenu()->entry(Entry::email), Qt::LeftButton);
    auto* dialog = dynamic_cast<RenameDialog*>(DialogRoute::topmostOver(page.get())->content());
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->field(), QStringLiteral("sara@x.io"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(world.requests(Urls::editProfile), 1u);
    EXPECT_EQ(world.app.server.waiting.front().query,
              (ServerGateway::Query{{"sendVerification", "1"}, {"email", "sara@x.io"}}));
    world.app.server.reply(QByteArray(R"({"msg":"ok"})"));
    // The first reply stores the address without verifying it, so the entry now asks for
    // confirmation. Only the second reply, to the code, turns the label into the address itself.
    EXPECT_EQ(page->sideMenu()->entryText(Entry::email), QStringLiteral("تایید ایمیل"));
    CodePadDialog* pad = nullptr;
    // The code pad may appear only after the event loop has run, and for a moment there may be no
    // dialog on top, hence the null check. The lambda leaves the pad it found in `pad` for use
    // below.
    ASSERT_TRUE(test::waitUntil([&] {
        DialogRoute* top = DialogRoute::topmostOver(page.get());
        pad = top ? dynamic_cast<CodePadDialog*>(top->content()) : nullptr;
        return pad != nullptr;
    }));
    // Hands the code back as the pad's result without pressing its keys, so this test covers what
    // follows the entry and not the keypad.
    pad->returnResult(QStringLiteral("12345"));
    ASSERT_EQ(world.requests(Urls::verifyEmail), 1u);
    world.app.server.reply(QByteArray(R"({"msg":"ok"})"));
    EXPECT_EQ(page->sideMenu()->entryText(Entry::email), QStringLiteral("sara@x.io"));
}

// The logout row tells the two modes apart: it is absent after a tap and present after a long
// press.
TEST(SideMenu, SettingsOpenInNormalModeOnATapAndInAdvancedModeOnALongPress) {
    test::DashboardWorld world;
    auto page = pageWithMenu(world);
    QAbstractButton* settings = page->sideMenu()->entry(Entry::settings);
    QTest::mouseClick(settings, Qt::LeftButton);
    auto* normal = test::dialogOver<ApplicationSettingsDialog>(page.get());
    ASSERT_TRUE(normal);
    EXPECT_FALSE(normal->logoutRow());
    DialogRoute::closeEnclosing(normal);
    // The first dialog must be gone before the second half starts, or the search for the advanced
    // dialog could find the normal one.
    ASSERT_TRUE(test::waitUntil([&] { return !DialogRoute::topmostOver(page.get()); }));

    // Press and release are sent apart. The wait below runs the event loop while the button is
    // held, which gives the long press time to count.
    QTest::mousePress(settings, Qt::LeftButton);
    ApplicationSettingsDialog* advanced = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (advanced = test::dialogOver<ApplicationSettingsDialog>(page.get())); }));
    // The release must not also act as a tap. Events are run once more, and the topmost settings
    // dialog must then be the same object as before.
    QTest::mouseRelease(settings, Qt::LeftButton);
    EXPECT_TRUE(advanced->logoutRow());
    QCoreApplication::processEvents();
    EXPECT_EQ(test::dialogOver<ApplicationSettingsDialog>(page.get()), advanced)
        << "the release after a long press opens nothing more";
}

TEST(SideMenu, SignOutAsksFirstAndSynchroniseTellsTheUserToWait) {
    test::DashboardWorld world;
    ASSERT_TRUE(world.app.app.authFlows().save()) << "a stored session to sign out of";
    std::vector<std::string> shown;
    const QObject capture; // ends the connection before `shown` goes
    QObject::connect(&world.app.app.snackbar(), &Snackbar::shown, &capture,
                     [&](const std::string& title, const std::string& message) {
                         shown.push_back(title + ": " + message);
                     });
    auto page = pageWithMenu(world);
    QTest::mouseClick(page->sideMenu()->entry(Entry::synchronize), Qt::LeftButton);
    // Comparing the whole list also proves that this was the only message so far.
    EXPECT_EQ(shown, std::vector<std::string>{
                         "لطفا شکیبا باشید: دستگاه در حال دریافت اطلاعات شما از سرور می باشد"});
    EXPECT_EQ(world.requests(Urls::synchronization), 1u);

    QTest::mouseClick(page->sideMenu()->entry(Entry::logout), Qt::LeftButton);
    auto* confirm =
        dynamic_cast<ConfirmationDialog*>(DialogRoute::topmostOver(page.get())->content());
    ASSERT_TRUE(confirm);
    // Opening the question alone must leave the user signed in. The user goes only after the
    // confirm button, and not necessarily at once, so the last line waits for it.
    EXPECT_TRUE(world.app.auth().user) << "not before the answer";
    QTest::mouseClick(buttonNamed(confirm, QStringLiteral("تایید")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.app.auth().user; }));
}

TEST(SideMenu, ATapBesideThePanelClosesIt) {
    test::DashboardWorld world;
    auto page = pageWithMenu(world);
    SideMenu* menu = page->sideMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    // Persian lays the panel at the right; the shade is to its left.
    const QPoint beside =
        menu->panel()->geometry().left() > 10 ? QPoint(5, 400) : QPoint(menu->width() - 5, 400);
    // The point is in the menu's own coordinates: x is 5 when the panel starts beyond 10,
    // otherwise 5 short of the right edge, so 415 in a menu 420 wide.
    QTest::mouseClick(menu, Qt::LeftButton, {}, beside);
    // The page is asked again instead of using `menu`, which may no longer be valid once the menu
    // has closed.
    EXPECT_FALSE(page->sideMenu());
}

TEST(SideMenu, AnOpenMenuFollowsALanguageSwitchInItsTextsAndSide) {
    test::DashboardWorld world(test::userFixture());
    world.locale.setLanguage(Language::Persian);
    auto page = pageWithMenu(world);
    ASSERT_TRUE(page->sideMenu());
    // QRect::right() is left + width - 1, so a panel flush with the edge of a page 420 wide gives
    // 419.
    EXPECT_EQ(page->sideMenu()->panel()->geometry().right(), page->width() - 1) << "Persian: right";

    world.locale.setLanguage(Language::English);
    QCoreApplication::processEvents();
    // Fetching the menu anew lets the test hold whether the switch updates the open menu or
    // rebuilds it.
    SideMenu* menu = page->sideMenu();
    ASSERT_TRUE(menu) << "the menu stays open";
    EXPECT_EQ(menu->entryText(Entry::settings),
              QString::fromUtf8(AppLocalizations(Language::English).settings()));
    EXPECT_EQ(menu->panel()->x(), 0) << "English: left";
    // The version's word and its number keep a gap between them.
    const QWidget* number = menu->entry(Entry::version)->findChild<VersionWidget*>();
    const QLabel* word = nullptr;
    for (const QLabel* label : menu->entry(Entry::version)->findChildren<QLabel*>())
        if (!qobject_cast<const VersionWidget*>(label)) word = label;
    ASSERT_TRUE(number && word);
    EXPECT_EQ(word->text(), QStringLiteral("Version"));
    // The gap runs from the word's right edge to the number's left edge: a word at 40 that is 50
    // wide ends at 90, so the number must start at 94 or later.
    EXPECT_GE(number->x() - (word->x() + word->width()), 4);
    // Puts back Persian, the language of the literal texts the other menu tests compare with.
    world.locale.setLanguage(Language::Persian);
}
