// The Users tab and the user dialog: who sees which numbers and buttons, calling an admin, the
// dialog's rights and regions, a save that lands only on "ok", and the pictures in fa, en, ar.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/UserAccessService.h"
#include "core/support/Snackbar.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/users/CreateUserDialog.h"
#include "ui/buildingsettings/users/UserTab.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using settings::BuildingSettingsDialog;
using settings::CreateUserDialog;
using settings::SettingPage;

// The signed-in account (the Villa's owner and admin), Sara and Reza (members) and a guest.
struct UserTabWorld : test::BuildingWorld {
    // The save test finds this id again as text, "903", in the user_id parameter.
    static constexpr std::int64_t kSara = 903, kReza = 904, kGuest = 905;
    // Links the dialog asked to open. The callback handed over in open() stores them here, so a
    // click on a call button can be checked without leaving the process.
    std::vector<QUrl> opened;
    // Title and message of each snackbar, in the order shown. A success message has an empty
    // title.
    std::vector<std::pair<std::string, std::string>> snacks;

    UserTabWorld() {
        // The same id goes into the building's userId and the first user, which makes Owner the
        // signed-in account and gives its entry the "(You)" suffix.
        const std::int64_t self = world.user().id;
        building().userId = self;
        building().isAdmin = true;
        // The tests count entries and buttons exactly, so only the four users below may be in the
        // list.
        building().users.clear();
        // The order matters: other tests take Owner as users.front() and Sara as users.at(1). Only
        // Owner is an admin, and only Nanny has the guest role and no number.
        const std::tuple<std::int64_t, const char*, const char*, bool, const char*> users[] = {
            {self, "Owner", "09123456789", true, "user"},
            {kSara, "Sara", "09121112233", false, "user"},
            {kReza, "Reza", "09125550000", false, "user"},
            {kGuest, "Nanny", "", false, "guest"}};
        for (const auto& [id, name, mobile, admin, role] : users) {
            auto user = std::make_shared<User>();
            user->id = id;
            user->name = name;
            user->mobile = mobile;
            user->isAdmin = admin;
            user->role = role;
            // Everyone gets the kitchen and nothing else, so a dialog opened for Sara must tick
            // kKitchen and leave kHall empty.
            user->regions = std::vector<std::int64_t>{kKitchen};
            building().users.push_back(user);
        }
        QObject::connect(&app().app.snackbar(), &Snackbar::shown,
                         [this](const std::string& title, const std::string& message) {
                             snacks.emplace_back(title, message);
                         });
    }
    // Opens the settings over the given widget and loads the Users page before returning, so
    // callers can look up its widgets at once. Anything the page should reflect, such as isAdmin
    // or a changed number, is set before this call.
    BuildingSettingsDialog* open(Language shown, QWidget* over) {
        Application& app = this->app().app;
        // The members are filled by position, so their order must follow the declaration of
        // BuildingSettingsParts. The last one takes the place of the system's link handler.
        settings::BuildingSettingsParts parts{app.buildingSettings(),
                                              app.auth(),
                                              app.boardSessions(),
                                              app.snackbar(),
                                              this->app().clock,
                                              colors,
                                              shown,
                                              {},
                                              {},
                                              nullptr,
                                              &app.userAccess(),
                                              [this](const QUrl& url) { opened.push_back(url); }};
        BuildingSettingsDialog* dialog = BuildingSettingsDialog::open(over, buildingPtr(), parts);
        dialog->loadPage(SettingPage::Users);
        return dialog;
    }
    // Finds an entry by the start of its name, because the signed-in user's label carries a
    // suffix: "Owner" has to match "Owner (You)". Returns null when nobody matches, which is how
    // the guest's absence is checked. Every entry needs a userName label, as it is read without a
    // check.
    QPushButton* entryOf(QWidget* root, const QString& name) {
        for (QPushButton* entry : root->findChildren<QPushButton*>(QStringLiteral("userEntry")))
            if (entry->findChild<QLabel*>(QStringLiteral("userName"))->text().startsWith(name))
                return entry;
        return nullptr;
    }
    // Counts the requests to one endpoint that have no answer yet. A test that answers a request
    // also takes it out of the waiting list, so it stops counting here.
    std::size_t waitingFor(Urls endpoint) {
        const auto& waiting = app().server.waiting;
        return std::size_t(std::count_if(waiting.begin(), waiting.end(), [endpoint](const auto& r) {
            return r.endpoint == endpoint;
        }));
    }
    // Holds the press on Sara until her dialog opens.
    CreateUserDialog* longPress(QWidget* window, QPushButton* entry) {
        // Press and release are sent separately because the dialog opens while the button is held
        // down; a plain click would release it too early. The wait in between runs until the
        // dialog exists or the time is up.
        QTest::mousePress(entry, Qt::LeftButton);
        test::waitUntil([window] { return !window->findChildren<CreateUserDialog*>().isEmpty(); });
        QTest::mouseRelease(entry, Qt::LeftButton);
        // The result of the wait is not looked at. If no dialog came, the list is empty and the
        // caller gets null, so callers assert on the pointer first.
        const auto dialogs = window->findChildren<CreateUserDialog*>();
        return dialogs.isEmpty() ? nullptr : dialogs.front();
    }
};

// Reads the number as the entry displays it, masked or not. The entry must not be null.
QString userTabMobile(QPushButton* entry) {
    return entry->findChild<QLabel*>(QStringLiteral("userMobile"))->text();
}

} // namespace

// The admin sees every number and the delete buttons; a member sees admins' numbers and its
// own, the others as 11 asterisks. Guests are not listed.
TEST(UserTab, NumbersAndButtonsFollowTheRights) {
    // The admin case expects three delete buttons, one for each listed entry, the admin's own
    // included.
    const struct {
        const char* name;
        bool admin;
        QString saraNumber;
        int deleteButtons;
        bool addButton;
    } cases[] = {
        {"admin", true, QStringLiteral("09121112233"), 3, true},
        {"member", false, QStringLiteral("***********"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserTabWorld s;
        // This changes only the building's flag for the signed-in account. Owner stays marked as
        // an admin in the user list, so in the member case its number is still shown, and it still
        // has the call button.
        s.building().isAdmin = c.admin;
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        EXPECT_EQ(dialog->title(), "Users");
        const auto entries = dialog->page()->findChildren<QPushButton*>("userEntry");
        // Four users are in the building, and the guest is left out: 4 - 1 = 3.
        EXPECT_EQ(entries.size(), 3);
        EXPECT_EQ(s.entryOf(dialog->page(), "Nanny"), nullptr);
        QPushButton* owner = s.entryOf(dialog->page(), "Owner");
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->findChild<QLabel*>("userName")->text(), "Owner (You)");
        EXPECT_EQ(userTabMobile(owner), "09123456789");
        EXPECT_EQ(userTabMobile(s.entryOf(dialog->page(), "Sara")), c.saraNumber);
        EXPECT_EQ(dialog->page()->findChildren<QToolButton*>("deleteUser").size(), c.deleteButtons);
        EXPECT_EQ(dialog->leftBar()->findChild<QToolButton*>("addUser") != nullptr, c.addButton);
        // The notice is the reverse of the right: absent for the admin, present for the member.
        // Both sides are booleans, so one line covers both cases.
        EXPECT_EQ(c.admin, dialog->page()->findChild<QLabel*>("otherAdminNotice") == nullptr);
        // Only the admin's entry has a call button; it dials the admin's number.
        const auto calls = dialog->page()->findChildren<QToolButton*>("call");
        // Stops the test here if the count is wrong, since front() needs a list that is not empty.
        ASSERT_EQ(calls.size(), 1);
        calls.front()->click();
        EXPECT_EQ(s.opened, (std::vector<QUrl>{QUrl("tel://09123456789")}));
    }
}

// A number that is not plain digits never reaches the system's link handler.
TEST(UserTab, OnlyAPlainNumberIsDialled) {
    UserTabWorld s;
    s.building().users.front()->mobile = "x@example.com/page";
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    // The button is still there for such a number; it is the click that must lead to nothing.
    dialog->page()->findChild<QToolButton*>("call")->click();
    EXPECT_TRUE(s.opened.empty());
}

// A long press opens Sara's dialog with her region; Deselect all and done send "false" for
// every right. A refusal closes the dialog, says so and changes nothing; "ok" says so and
// reloads the list.
TEST(UserTab, TheUserDialogSavesOnlyOnOk) {
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "ok" : "refused");
        UserTabWorld s;
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        CreateUserDialog* user = s.longPress(&window, s.entryOf(dialog->page(), "Sara"));
        ASSERT_NE(user, nullptr);
        EXPECT_TRUE(user->regionBox(UserTabWorld::kKitchen)->isChecked());
        EXPECT_FALSE(user->regionBox(UserTabWorld::kHall)->isChecked());
        EXPECT_EQ(user->nameField(), nullptr) << "an existing user is not asked for a name";
        // One press has to clear both the stored rights and their check boxes, so the loop below
        // compares the two for each key.
        user->findChild<QToolButton*>("deselectAll")->click();
        for (const auto& [key, granted] : user->rights()) {
            EXPECT_FALSE(granted) << key;
            EXPECT_FALSE(user->rightBox(key)->isChecked()) << key;
        }
        // Answering the request ends with the dialog destroyed, after which the plain pointer is
        // invalid. The QPointer turns null at that moment, and the test waits for that.
        const QPointer<CreateUserDialog> open(user);
        user->save();
        ASSERT_EQ(s.waitingFor(Urls::addUser), 1u);
        const auto query = s.app().server.waiting.back().query;
        // The id sits at a fixed place in the query, the third. It tells the server that an
        // existing user is changed.
        EXPECT_EQ(query.at(2), (std::pair<std::string, std::string>{"user_id", "903"}));
        // The rights are the last parameters of the query. With 12 parameters and 8 rights, for
        // example, the loop would read indexes 4 to 11. It must run before the answer, while the
        // dialog still exists.
        for (std::size_t i = query.size() - user->rights().size(); i < query.size(); ++i) {
            EXPECT_EQ(query[i].second, "false") << query[i].first;
        }
        const std::size_t users = s.building().users.size();
        // The answer is moved out and the request removed before the call, because an "ok" makes
        // the page send getUsers, which adds to this same list.
        auto answer = std::move(s.app().server.waiting.back().answer);
        s.app().server.waiting.pop_back();
        answer(accepted ? QByteArray(R"({"msg":"ok"})") : QByteArray(R"({"msg":"error"})"));
        EXPECT_TRUE(test::waitUntil([&] { return open.isNull(); }));
        // After "ok" the new list has been asked for but not answered, so the number of users
        // below must be unchanged in both cases. After a refusal nothing is asked.
        EXPECT_EQ(s.waitingFor(Urls::getUsers), accepted ? 1u : 0u);
        EXPECT_EQ(s.building().users.size(), users);
        const std::pair<std::string, std::string> said =
            accepted ? std::pair<std::string, std::string>{"", "User added successfully"}
                     : std::pair<std::string, std::string>{"Warning", "The user was not saved"};
        // Searches all messages instead of the last one, so the check does not depend on what else
        // was said.
        EXPECT_NE(std::find(s.snacks.begin(), s.snacks.end(), said), s.snacks.end());
    }
}

// Change Admin: the number (the pad closes), its look-up as not a new user, the code of the new
// administrator confirmed at the building's path, the old administrator's code, the name asked
// when the number has no account, then the change with its parameters in order and the account
// read again. A refused confirmation says so and goes no further.
TEST(UserTab, ChangeAdminRunsThroughBothCodesAndTheName) {
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "refused");
        UserTabWorld s;
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        // Drops whatever opening the page has asked for, so that back() and the counts below
        // concern this flow alone.
        s.app().server.waiting.clear();
        // Answers the oldest waiting request to an endpoint; an empty optional plays a request
        // that failed. The assertion inside leaves only this lambda, not the test, so a missing
        // request is recorded as a failure and the test goes on.
        const auto answerFirst = [&](Urls endpoint, std::optional<QByteArray> body) {
            auto& waiting = s.app().server.waiting;
            const auto at = std::find_if(waiting.begin(), waiting.end(), [endpoint](const auto& r) {
                return r.endpoint == endpoint;
            });
            ASSERT_NE(at, waiting.end());
            // Taken out of the list before it is called, because the reply may send the next
            // request and so change the list.
            auto reply = std::move(at->answer);
            waiting.erase(at);
            reply(std::move(body));
        };
        // Gives the content of the uppermost dialog, or null when none is open. A qobject_cast of
        // null is null too, so the callers can test for the kind of dialog in one step.
        const auto topmost = [&]() -> QWidget* {
            DialogRoute* top = DialogRoute::topmostOver(&window);
            return top ? top->content() : nullptr;
        };
        dialog->page()->findChild<QPushButton*>("changeAdmin")->click();
        auto* pad = qobject_cast<MobilePadDialog*>(topmost());
        ASSERT_NE(pad, nullptr);
        // Hands in the number as if it had been typed. The look-up request must be waiting right
        // after this call, with no turn of the event loop.
        pad->returnResult("09125550000");
        ASSERT_EQ(s.waitingFor(Urls::checkPhone), 1u);
        EXPECT_EQ(s.app().server.waiting.back().query.at(1),
                  (std::pair<std::string, std::string>{"addNewUser", "false"}));
        // The empty content means that no account was found for the number, which is why a name is
        // asked for later.
        answerFirst(Urls::checkPhone, QByteArray(R"({"response":"sent","content":{}})"));
        CodePadDialog* code = nullptr;
        // The single equals sign is meant: each try stores the cast in code, and the wait ends
        // once it is not null.
        ASSERT_TRUE(
            test::waitUntil([&] { return (code = qobject_cast<CodePadDialog*>(topmost())); }));
        code->returnResult("11111");
        ASSERT_TRUE(test::waitUntil(
            [&] { return s.waitingFor(Urls::changeBuildingAdminConfirmation) == 1; }));
        // This refers to an element of the waiting list, so it may be used only until answerFirst
        // erases that element.
        const auto& confirmation = s.app().server.waiting.back();
        EXPECT_EQ(confirmation.urlParam, std::to_string(s.building().id));
        EXPECT_EQ(confirmation.query,
                  (ServerGateway::Query{{"code", "11111"}, {"newAdminNumber", "09125550000"}}));
        if (!confirmed) {
            answerFirst(Urls::changeBuildingAdminConfirmation, std::nullopt);
            const std::pair<std::string, std::string> said{"Warning",
                                                           "The administrator was not changed"};
            EXPECT_TRUE(test::waitUntil([&] {
                return std::find(s.snacks.begin(), s.snacks.end(), said) != s.snacks.end();
            }));
            // The message has been shown by now, so the flow has ended: no change was requested,
            // and the signed-in account keeps its right.
            EXPECT_EQ(s.waitingFor(Urls::changeBuildingAdmin), 0u);
            EXPECT_TRUE(s.building().isAdmin);
            continue;
        }
        answerFirst(Urls::changeBuildingAdminConfirmation, QByteArray(R"({"msg":"ok"})"));
        // Both code pads have the same class, so the kind alone would also match the first one.
        // Comparing with the earlier pointer makes the wait hold out for the second.
        ASSERT_TRUE(test::waitUntil([&] {
            auto* second = qobject_cast<CodePadDialog*>(topmost());
            return second && second != code;
        }));
        // The two codes differ on purpose of the check below: if they were swapped, "code" and
        // "adminCode" would not match.
        qobject_cast<CodePadDialog*>(topmost())->returnResult("22222");
        RenameDialog* name = nullptr;
        ASSERT_TRUE(
            test::waitUntil([&] { return (name = qobject_cast<RenameDialog*>(topmost())); }));
        name->field()->setText("Reza");
        name->confirmButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return s.waitingFor(Urls::changeBuildingAdmin) == 1; }));
        // Comparing the whole query fixes the names, values and order, and also rules out any
        // extra parameter.
        EXPECT_EQ(s.app().server.waiting.back().query,
                  (ServerGateway::Query{{"building_id", std::to_string(s.building().id)},
                                        {"code", "11111"},
                                        {"adminCode", "22222"},
                                        {"mobile", "09125550000"},
                                        {"name", "Reza"}}));
        answerFirst(Urls::changeBuildingAdmin, QByteArray(R"({"msg":"ok"})"));
        EXPECT_TRUE(test::waitUntil([&] { return s.waitingFor(Urls::synchronization) == 1; }));
    }
}

TEST(UserTab, Screenshots) {
    UserTabWorld s;
    // The first callback opens the dialog for one language and the second checks what is shown.
    // One world serves all the languages, so neither may change the users.
    const QStringList tab = test::ScreenshotGallery::shootDialog(
        QStringLiteral("building-settings-users"), QSize(900, 620),
        [&](const AppLocalizations& texts, QWidget* window) { s.open(texts.language(), window); },
        [&](QWidget* shown, const AppLocalizations& texts) {
            EXPECT_EQ(shown->findChildren<QPushButton*>("userEntry").size(), 3);
            EXPECT_EQ(shown->findChildren<QLabel*>("adminBadge").size(), 1);
            // Latin names and numbers stand at the start of the line, right in fa and ar.
            for (const QLabel* number : shown->findChildren<QLabel*>("userMobile")) {
                // The mask drops the vertical part of the alignment, so only left or right is
                // compared.
                EXPECT_EQ(number->alignment() & Qt::AlignHorizontal_Mask,
                          lineStart(*number) & Qt::AlignHorizontal_Mask);
            }
            EXPECT_EQ(shown->layoutDirection(),
                      texts.language() == Language::English ? Qt::LeftToRight : Qt::RightToLeft);
        });
    EXPECT_EQ(tab.size(), 3);
    const QStringList user = test::ScreenshotGallery::shootDialog(
        QStringLiteral("building-settings-user-dialog"), QSize(900, 620),
        [&](const AppLocalizations& texts, QWidget* window) {
            Application& app = s.app().app;
            // Opens Sara's dialog directly, users.at(1), without the settings page or the long
            // press.
            CreateUserDialog::open(
                window, s.buildingPtr(), {}, s.building().users.at(1),
                {app.userAccess(), app.auth(), app.snackbar(), s.colors, texts.language()}, true);
        },
        [&](QWidget* shown, const AppLocalizations&) {
            const auto dialogs = shown->findChildren<CreateUserDialog*>();
            ASSERT_EQ(dialogs.size(), 1);
            // The language is not used here: the right's name is expected in Persian in every
            // picture.
            EXPECT_EQ(dialogs.front()->rightBox("scene")->text(), QString::fromUtf8("سناریو"));
            EXPECT_TRUE(dialogs.front()->regionBox(UserTabWorld::kKitchen)->isChecked());
        });
    EXPECT_EQ(user.size(), 3);
}

} // namespace halvoro
