/*
 * Drives the alarm panel's screens as a user would and checks what is shown, what is sent to the
 * board and what is asked of the server. Most tests build a SecurityWorld, feed the panel a board
 * report, pass the code entry with openDialog() and then act on a page. openDialog() clears the
 * packets sent so far, so those read afterwards come from the test's own action. A click on the
 * arm button alone does not change the shown status; the test has to report the new one. Server
 * requests wait in a queue until the test replies.
 */
#include "../ShownWidget.h"
#include "SecurityWorld.h"
#include "core/model/User.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/services/RemoteManagement.h"
#include "testkit/CapturedLog.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/items/security/NumbersTab.h"
#include "ui/items/security/RegionsTab.h"
#include "ui/items/security/RemotesTab.h"
#include "ui/items/security/SecurityPresenter.h"
#include "ui/items/security/SecurityRecoverPasswordDialog.h"
#include "ui/items/security/SecurityView.h"
#include "ui/items/security/SettingsTab.h"
#include "ui/items/security/UsersTab.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::SecurityWorld;

// Joins title and text, so a test can compare the complete list of notices at once, their order
// included.
std::vector<std::string> messages(const CapturedSnackbars& snackbars) {
    std::vector<std::string> out;
    for (const auto& [title, message] : snackbars.shown)
        out.push_back(title + ": " + message);
    return out;
}

// Picks entry `index` of the shown choice dialog.
void pick(int index) {
    // The choice dialog may appear some turns of the event loop after the click that opens it. If
    // it never does, the ASSERT leaves this helper alone and the calling test goes on.
    auto* choices = test::waitShown<PickerList>();
    ASSERT_NE(choices, nullptr);
    choices->entries().at(std::size_t(index))->click();
    // Lets the choice reach its handler, so the caller can read the packets right after.
    test::runPending();
}

} // namespace

TEST(SecurityTile, TheShieldIsGreenOnlyWhileArmed) {
    Security panel{Item()};
    // A panel that has not reported yet is shown like a disarmed one: red, never green on a guess.
    for (const auto& [status, picture] :
         {std::pair{Security::kStatusUnknown, ImagesList::RedShield},
          std::pair{std::int64_t(0), ImagesList::RedShield},
          std::pair{std::int64_t(1), ImagesList::GreenShield}}) {
        panel.status = status;
        EXPECT_EQ(SecurityView(panel).picture(), picture) << status;
    }
}

// A group's dialog, a tap, a long press and the action bar all lead to the code; none opens
// the panel dialog.
TEST(SecurityEntryFlow, EveryWayToThePanelAsksTheCode) {
    SecurityWorld w;
    // The presenter reaches the code entry through this callback, the same start() that the action
    // bar's route calls directly.
    SecurityPresenter presenter([&w](const std::shared_ptr<Security>& panel, QWidget* from) {
        SecurityEntry::start(w.screens, w.buildingPtr(), from, panel);
    });
    auto group = std::make_shared<ItemGroup>();
    group->id = 60;
    group->buildingId = w.building().id;
    // The panel is both the group's master and its one member, which is what openGroup() is
    // expected to accept.
    group->masterItemId = w.panel->id;
    group->context = &w.app().context();
    auto membership = std::make_shared<ItemGroupItem>();
    membership->itemGroupId = 60;
    membership->itemId = w.panel->id;
    w.building().itemGroups.push_back(group);
    w.building().itemGroupItems.push_back(membership);
    // The first three routes name the panel. The last one does not, so start() has to find it in
    // the building.
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"a group", [&] { EXPECT_TRUE(presenter.openGroup(group, &w.dialogs.over.window)); }},
        {"tap", [&] { presenter.onClick(w.panel, &w.dialogs.over.window); }},
        {"long press", [&] { presenter.onLongClick(w.panel, &w.dialogs.over.window); }},
        {"the action bar",
         [&] { SecurityEntry::start(w.screens, w.buildingPtr(), &w.dialogs.over.window); }},
    };
    for (const auto& [name, open] : routes) {
        open();
        test::runPending();
        EXPECT_NE(w.topmost<LoginDialog>(), nullptr) << name;
        EXPECT_EQ(w.dialogs.over.window.findChildren<SecurityDialog*>().size(), 0) << name;
        // Closes whatever the route opened. A code entry left over from one route would let the
        // next one pass without opening anything.
        while (DialogRoute* top = DialogRoute::topmostOver(&w.dialogs.over.window)) {
            top->close();
            test::runPending();
        }
    }
}

TEST(SecurityEntryFlow, AWrongCodeIsRefusedAndNoCodeIsEverShownLoggedOrStored) {
    // Created before the world, so that what is logged while the world is built is searched as
    // well.
    CapturedLog log;
    SecurityWorld w;
    test::StoreTestFolder folder;
    // Saved data goes to a folder of the test's own, where all files can be searched below.
    w.app().app.store().init(folder.storeFolder());
    SecurityEntry::start(w.screens, w.buildingPtr(), &w.dialogs.over.window, w.panel);
    test::runPending();
    auto* login = w.topmost<LoginDialog>();
    ASSERT_NE(login, nullptr);
    for (const char* digit : {"1", "2", "3", "4"})
        login->keypad()->setOnClickListener(QString::fromLatin1(digit));
    // Four digits show as four bullets (U+2022).
    EXPECT_EQ(login->keypad()->displayed(), QString(4, QChar(0x2022)));
    // Turns 1234 into 1235, a wrong code that differs in the last digit alone.
    login->keypad()->setOnDeleteListener();
    login->keypad()->setOnClickListener(QStringLiteral("5"));
    login->keypad()->confirm();
    test::runPending();
    EXPECT_EQ(messages(w.snackbars), std::vector<std::string>{"Warning: Password is not correct"});
    EXPECT_EQ(w.topmost<LoginDialog>(), login) << "the code entry stays";
    // The refused 1235 is still in the keypad: deleting the 5 and typing 4 makes it 1234, which
    // type() then confirms.
    login->keypad()->setOnDeleteListener();
    w.type(QStringLiteral("4"));
    ASSERT_NE(w.topmost<SecurityDialog>(), nullptr);

    // Forces a write, so the search below has files to look at.
    w.app().app.authFlows().save();
    EXPECT_FALSE(log.text().contains(QStringLiteral("1234")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("1235")));
    QDirIterator files(folder.dir.path(), QDir::Files, QDirIterator::Subdirectories);
    int stored = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("1234")) << file.fileName().toStdString();
        ++stored;
    }
    // Without files the loop would have checked nothing and still passed.
    EXPECT_GT(stored, 0);
    for (QLabel* label : w.dialogs.over.window.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("1234")));
    }
}

// The pages a user sees: zones and settings for anyone, remotes for administrators and support
// staff, users and phone numbers for administrators. Support staff are not offered a new code.
TEST(SecurityDialogTabs, TabsFollowTheUsersRole) {
    struct Case {
        const char* role;
        bool admin;
        bool employee;
        int tabs;
    };
    for (const Case& c : {Case{"administrator", true, false, 5}, Case{"employee", false, true, 3},
                          Case{"member", false, false, 2}}) {
        SecurityWorld w;
        // Set for all three roles, so the outcome does not hang on the fixture's own value.
        w.building().isAdmin = c.admin;
        if (c.employee) {
            // Support staff are recognised by an active assignment that names both this building
            // and the signed-in user. It has to be in place before the code entry opens, as that
            // already depends on the role.
            auto assignment = std::make_shared<Employee>();
            assignment->buildingId = w.building().id;
            assignment->employeeId = w.dialogs.items.user().id;
            assignment->active = true;
            w.dialogs.items.user().employees.push_back(assignment);
        }
        SecurityEntry::start(w.screens, w.buildingPtr(), &w.dialogs.over.window, w.panel);
        test::runPending();
        ASSERT_NE(w.topmost<LoginDialog>(), nullptr) << c.role;
        // The search comes back empty for support staff alone, so the result must equal the
        // employee flag.
        EXPECT_EQ(test::widgetsShowing(w.topmost<LoginDialog>(), QStringLiteral("Change Password"))
                      .isEmpty(),
                  c.employee)
            << c.role;
        // The same code has to pass in all three roles. For support staff it is compared with the
        // administrator's entry, so the fixture's 1234 must hold there too.
        w.type(QStringLiteral("1234"));
        auto* dialog = w.topmost<SecurityDialog>();
        ASSERT_NE(dialog, nullptr) << c.role;
        EXPECT_EQ(dialog->tabs()->count(), c.tabs) << c.role;
    }
}

TEST(SecurityDialogTabs, ArmingShowsTheZonesAloneAndAsksNothingOfTheDisplay) {
    SecurityWorld w;
    w.building().isAdmin = true;
    // A known status is needed first, as no change is sent while it is unknown.
    w.report(R"({"status": 0, "zones": [{"id": 1008, "status": 1}]})");
    auto* dialog = w.openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->armedView());
    EXPECT_EQ(dialog->statusLabel()->text(), "Deactivated");
    // Leaves the zones page before arming, so the armed view cannot look right just because the
    // zones were in front already.
    dialog->tabs()->setCurrentIndex(1);
    dialog->armButton()->click();
    const auto sent = w.packets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["status"], 1);
    EXPECT_EQ(dialog->statusLabel()->text(), "Deactivated") << "until the board reports";
    // A report may carry a single key; this one brings the status alone.
    w.report(R"({"status": 1})");
    EXPECT_TRUE(dialog->armedView());
    EXPECT_EQ(dialog->statusLabel()->text(), "Activated");
    // The armed view does not take the tabs away: an administrator's five are still there.
    EXPECT_EQ(dialog->tabs()->count(), 5);
}

TEST(SecurityZones, TheLastActiveZoneStaysOnAndRowsRestWhileArmedOrUnreached) {
    SecurityWorld w;
    // One zone is active and one is not, so the first row is the last active zone and the second
    // can be switched freely.
    w.report(R"({"status": 0, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}]})");
    auto* dialog = w.openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* zones = qobject_cast<RegionsTab*>(dialog->tabs()->widget(0));
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->rows().size(), 2);
    // This would turn zone 1008 off and leave none active, so it is refused with a notice and
    // nothing is sent.
    zones->rows()[0]->button()->click();
    EXPECT_TRUE(w.packets().empty());
    EXPECT_EQ(messages(w.snackbars),
              std::vector<std::string>{"Warning: At least one security zone must be active"});
    zones->rows()[1]->button()->click();
    const auto sent = w.packets();
    ASSERT_EQ(sent.size(), 1u);
    // The packet holds the complete list, the untouched zone 1008 included, and not just the zone
    // that was switched.
    EXPECT_EQ(sent[0]["zones"],
              parseJson(R"([{"id": 1008, "status": 1}, {"id": 1001, "status": 1}])"));

    w.report(R"({"status": 1})");
    // The armed view has a zones page of its own, separate from the one in the tabs, so its rows
    // are looked up anew.
    EXPECT_FALSE(qobject_cast<RegionsTab*>(dialog->armedZones())->rows()[1]->button()->isEnabled());
    // Channel 9 belongs to item 1008 (1008 - 1000 + 1), so the mark is expected on the first row
    // and not on that of item 1001.
    w.report(R"({"status": 0, "faults": [9]})");
    w.app().app.boardSessions().of(*w.building().getDevice()).setLocalUp(false);
    // Losing the link brings no report from the panel, so the test redraws the rows itself.
    zones->redraw();
    EXPECT_FALSE(zones->rows()[1]->button()->isEnabled()) << "the board is not reached";
    EXPECT_EQ(zones->rows()[0]->findChildren<QLabel*>(QStringLiteral("fault")).size(), 1);
    EXPECT_EQ(zones->rows()[1]->findChildren<QLabel*>(QStringLiteral("fault")).size(), 0);
}

TEST(SecuritySettings, EachChoiceSendsTheWholeSettings) {
    // `row` is the place on the settings page (0 the arming delay, 1 the siren's time) and
    // `choice` the place in the list it opens. The row is not used when the voice is deleted.
    struct Case {
        const char* name;
        int row;
        int choice; // -1: the voice's delete button
        const char* key;
        Json sent;
    };
    // The packet carries the value behind a choice, not its place: entry 1 of the siren's list is
    // sent as 60 seconds, entry 3 of the delay's list as 45.
    const Case cases[] = {
        {"siren after a minute", 1, 1, "alarmOff", 60},
        {"siren never off", 1, 0, "alarmOff", 0},
        {"armed after 45 s", 0, 3, "enableDelay", 45},
        {"no voice", 3, -1, "voice", ""},
    };
    for (const Case& c : cases) {
        SecurityWorld w;
        // guardTime is changed by none of the cases, so finding 7 in the packet shows that the
        // other settings travel along. The siren starts at 300, a value no case sends, so a stale
        // one would be noticed.
        w.report(R"({"status": 0, "alarmOff": 300, "guardTime": 7, "voice": "bell.wav",
            "zones": [{"id": 1008, "status": 1}]})");
        auto* dialog = w.openDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->tabs()->setCurrentIndex(1);
        auto* settings = qobject_cast<SettingsTab*>(dialog->tabs()->widget(1));
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(settings->rows().size(), 4) << "a recorder on the main board adds the voice";
        if (c.choice < 0) {
            qobject_cast<QAbstractButton*>(settings->voiceDelete())->click();
        } else {
            settings->rows()[c.row]->button()->click();
            test::runPending();
            pick(c.choice);
        }
        const auto sent = w.packets();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0][c.key], c.sent) << c.name;
        EXPECT_EQ(sent[0]["guardTime"], 7) << c.name;
        EXPECT_EQ(sent[0]["com"], 4) << c.name;
    }
}

// Before the board's first report any status sent would arm or disarm the panel: a change is not
// sent, nothing of the panel changes, and the user is told why.
TEST(SecuritySettings, ChangesBeforeThePanelsFirstReportAreNotSentAndSaidSo) {
    const struct {
        const char* name;
        int tab;
        std::function<void(QWidget* tab)> change;
    } cases[] = {
        {"the siren's time", 1,
         [](QWidget* tab) {
             qobject_cast<SettingsTab*>(tab)->rows()[1]->button()->click();
             pick(1);
         }},
        {"no voice", 1,
         [](QWidget* tab) {
             qobject_cast<QAbstractButton*>(qobject_cast<SettingsTab*>(tab)->voiceDelete())
                 ->click();
         }},
        {"a zone", 0,
         [](QWidget* tab) { qobject_cast<RegionsTab*>(tab)->rows()[0]->button()->click(); }},
    };
    for (const auto& c : cases) {
        SecurityWorld w;
        // A report without a status: it gives the voice button something to delete but leaves the
        // panel's state unknown.
        w.report(R"({"voice": "bell.wav"})");
        ASSERT_EQ(w.panel->status, Security::kStatusUnknown);
        auto* dialog = w.openDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->tabs()->setCurrentIndex(c.tab);
        c.change(dialog->tabs()->widget(c.tab));
        EXPECT_TRUE(w.packets().empty()) << c.name;
        // The list is compared whole, so the refusal must be told exactly once.
        EXPECT_EQ(messages(w.snackbars),
                  std::vector<std::string>{"Error: The alarm panel has not reported its state "
                                           "yet: the change was not sent."})
            << c.name;
        // Entry 1 would have set alarmOff to 60 and the delete button would have emptied the
        // voice. The old values show that nothing was changed ahead of the refusal.
        EXPECT_EQ(w.panel->settings.alarmOff, 0) << c.name;
        EXPECT_EQ(w.panel->settings.voice, "bell.wav") << c.name;
        // The zones page offers a row although the panel lists no zone yet; clicking it must not
        // add one.
        EXPECT_TRUE(w.panel->zones.empty()) << c.name;
    }
}

TEST(SecuritySettings, RowsReadTheSettingsAndARecorderElsewhereDoesNotCount) {
    SecurityWorld w;
    // Moves the fixture's recorder to another board before the dialog is opened, which leaves
    // three rows instead of four.
    w.dialogs.items.item<VoiceRecorder>(ItemTypes::voiceRecorder)->deviceId =
        w.dialogs.items.otherBoard().id;
    w.report(R"({"status": 0, "enableDelay": 30, "alarmOff": 300})");
    auto* dialog = w.openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->tabs()->setCurrentIndex(1);
    auto* settings = qobject_cast<SettingsTab*>(dialog->tabs()->widget(1));
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->rows().size(), 3);
    // A delay of 30 is shown in seconds, while the siren's 300 seconds become 300 / 60 = 5
    // minutes.
    test::expectShows(settings->rows()[0], QStringLiteral(" After 30 Second be activated"));
    test::expectShows(settings->rows()[1], QStringLiteral(" After 5 Minute be Off"));
}

TEST(SecurityNumbers, TheAddButtonFollowsElevenDigitsAndANameIsNeeded) {
    SecurityWorld w;
    std::vector<std::string> added;
    auto* dialog = new AddNumberDialog(
        [&added](const QString& mobile, const QString& name, bool call) {
            added.push_back(mobile.toStdString() + " " + name.toStdString() + " " +
                            (call ? "calls" : "no calls"));
        },
        test::darkColors());
    w.dialogs.open(dialog);
    // Ten digits, one short of a full number.
    QTest::keyClicks(dialog->numberField(), QStringLiteral("0912000000"));
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    // The 1 is the eleventh digit, the x is no digit and the 2 would be the twelfth, so only the 1
    // is taken.
    QTest::keyClicks(dialog->numberField(), QStringLiteral("1x2"));
    EXPECT_EQ(dialog->numberField()->text(), QStringLiteral("09120000001"));
    EXPECT_TRUE(dialog->addButton()->isEnabled());
    // The number alone enables the button; a missing name is noticed on the click, which then adds
    // nothing.
    dialog->addButton()->click();
    EXPECT_TRUE(added.empty()) << "no name";
    // The spaces around the name are cut off before it is handed on, as the expected "Guard"
    // shows.
    QTest::keyClicks(dialog->nameField(), QStringLiteral(" Guard "));
    // The switch starts off, so one click turns the calls on.
    dialog->callSwitch()->click();
    dialog->addButton()->click();
    test::runPending();
    EXPECT_EQ(added, std::vector<std::string>{"09120000001 Guard calls"});
}

// Every request of the users and numbers tabs lands only on "ok": anything else is told and
// changes nothing, and the progress ends either way.
TEST(SecurityServerTabs, ChangesLandOnlyOnOk) {
    // One switch to click, and the one request it must lead to, with its endpoint and complete
    // query.
    struct Case {
        const char* name;
        std::function<void(SecurityDialog&)> act;
        Urls endpoint;
        const char* query;
    };
    // Pages 3 and 4 exist for administrators alone, so the test makes the user one before it opens
    // the dialog.
    const auto numbers = [](SecurityDialog& dialog) {
        return qobject_cast<NumbersTab*>(dialog.tabs()->widget(4));
    };
    const auto users = [](SecurityDialog& dialog) {
        return qobject_cast<UsersTab*>(dialog.tabs()->widget(3));
    };
    const Case cases[] = {
        {"a number's calls off",
         [numbers](SecurityDialog& d) { numbers(d)->callSwitches().at(0)->click(); },
         Urls::addContact, "id=1019&name=Guard&mobile=09350000000&adt_security_contact_id=5"},
        {"a user's calls off",
         [users](SecurityDialog& d) { users(d)->callSwitches().at(0)->click(); }, Urls::userCall,
         "security_id=1019&id=1"},
    };
    for (const bool accepted : {false, true})
        for (const Case& c : cases) {
            SecurityWorld w;
            w.building().isAdmin = true;
            auto* dialog = w.openDialog();
            ASSERT_NE(dialog, nullptr);
            // Drops earlier notices, so the count below belongs to this request.
            w.snackbars.shown.clear();
            c.act(*dialog);
            ASSERT_EQ(w.app().server.waiting.size(), 1u) << c.name;
            // Refers to the entry at the front of the queue, which the reply takes away, so it is
            // read before replying.
            const auto& request = w.app().server.waiting.front();
            EXPECT_EQ(request.endpoint, c.endpoint) << c.name;
            std::string query;
            // Joined in the order sent, so an extra, missing or moved key fails the comparison.
            for (const auto& [key, value] : request.query)
                query += (query.empty() ? "" : "&") + key + "=" + value;
            EXPECT_EQ(query, c.query) << c.name;
            // The page that sent the request is the busy one, and which it is depends on the case,
            // so either will do.
            EXPECT_TRUE(numbers(*dialog)->busy() || users(*dialog)->busy()) << c.name;
            w.app().server.reply(QByteArray(accepted ? R"({"msg":"ok"})" : R"({"msg":"error"})"));
            EXPECT_FALSE(numbers(*dialog)->busy() || users(*dialog)->busy()) << c.name;
            EXPECT_EQ(dialog->changed(), accepted) << c.name;
            EXPECT_EQ(w.snackbars.shown.size(), accepted ? 0u : 1u) << c.name;
            // The reply removes the answered request. After "ok" a new one takes its place, so one
            // is waiting; after an error none is.
            EXPECT_EQ(w.app().server.waiting.size(), accepted ? 1u : 0u)
                << c.name << ": an accepted change is synchronised";
        }
}

TEST(SecurityRecovery, FiveDigitsThenTwiceFourAndTheCodesTravelInTheBody) {
    SecurityWorld w;
    auto* dialog = new SecurityRecoverPasswordDialog(w.screens, w.building().id, w.panel->id);
    w.dialogs.open(dialog);
    EXPECT_EQ(dialog->progress(), QStringLiteral("1 of 3"));
    // Five digits are taken, so 12345 is kept, the verification found in the request below.
    w.type(QStringLiteral("123456"), dialog->keypad());
    EXPECT_EQ(dialog->step(), 2) << "the sixth digit is not taken";
    EXPECT_EQ(dialog->progress(), QStringLiteral("2 of 3"));
    // A new code has four digits: the trailing 0 is dropped and 4321 is what has to be repeated.
    w.type(QStringLiteral("43210"), dialog->keypad());
    EXPECT_EQ(dialog->step(), 3);
    dialog->keypad()->setOnClickListener(QStringLiteral("4"));
    EXPECT_EQ(dialog->keypad()->displayed(), QString(QChar(0x2022))) << "a new code never shows";
    // Together with the 4 already typed this makes 4322, which differs from 4321, so no request is
    // made.
    w.type(QStringLiteral("322"), dialog->keypad());
    EXPECT_TRUE(w.app().server.waiting.empty()) << "the repeated code differs";
    EXPECT_EQ(dialog->step(), 3);
    // The right repetition is typed from its first digit, so the differing entry must have been
    // cleared.
    w.type(QStringLiteral("4321"), dialog->keypad());
    ASSERT_EQ(w.app().server.waiting.size(), 1u);
    const auto& request = w.app().server.waiting.front();
    EXPECT_EQ(request.endpoint, Urls::changeSecurityPassword);
    EXPECT_TRUE(request.query.empty());
    // Both ids are sent as strings, not numbers.
    EXPECT_EQ(parseJson(request.body),
              parseJson(R"({"building_id": "10", "security_id": "1019", "verification": "12345",
                            "password": "4321"})"));
    // After a refusal the user stays at the last step and is not led to another page.
    w.app().server.reply(QByteArray(R"({"msg":"error"})"));
    EXPECT_EQ(dialog->step(), 3);
    EXPECT_TRUE(w.routes.empty());
}

TEST(SecurityRemotes, LearningRefusesKnownKeysAndNamesTheNextRemote) {
    SecurityWorld w;
    // Three known remotes that take up keys 1 to 6. The name offered for the new one below follows
    // from their number.
    w.report(R"({"status": 0, "remotes": [
        {"index": 1, "code": 500, "enableKey": 1, "disableKey": 2},
        {"index": 2, "code": 501, "enableKey": 3, "disableKey": 4},
        {"index": 3, "code": 502, "enableKey": 5, "disableKey": 6}]})");
    auto* dialog = new RemoteAddDialog(w.screens, w.building().id, w.panel->id);
    w.dialogs.over.open(dialog);
    test::runPending();
    // Opening the dialog is enough to start the learning; no button is pressed.
    const auto learn = w.packets();
    ASSERT_EQ(learn.size(), 1u);
    EXPECT_EQ(learn[0]["learn"], 1);
    RemoteManagement& remotes = w.app().app.serviceManager().remoteManagement;
    // Delivers a captured key press straight to the command handler, without a board.
    const auto press = [&remotes](std::int64_t code, std::int64_t key) {
        remotes.handleCommand(CommandTypes::COMM_SYS_REMOTE_CAPTURED,
                              Json{{"r", 0}, {"code", code}, {"key", key}});
    };
    // Key 3 belongs to the remote with code 501, yet it is refused for code 700 too: known keys
    // are matched by key, whatever the code.
    press(700, 3);
    // The first press of key 10 is taken for arming and the second is refused as a repeat. Key 11
    // is new, but code 701 is not the remote that gave the first key.
    press(700, 10);
    press(700, 10);
    press(701, 11);
    EXPECT_EQ(messages(w.snackbars),
              (std::vector<std::string>{"Warning: This key has already been added",
                                        "Warning: This key has already been added",
                                        "Warning: Two keys must be from the same remote"}));
    // A new key from the same remote completes the pair.
    press(700, 11);
    EXPECT_EQ(dialog->step(), RemoteLearning::Step::Finish);
    EXPECT_TRUE(dialog->okButton()->isVisible());
    // Once both keys are known, a press no longer learns but shakes the shield it belongs to, here
    // the arming one, so the user can try the remote.
    press(700, 10);
    EXPECT_TRUE(dialog->armShield()->shaking());
    EXPECT_FALSE(dialog->disarmShield()->shaking());
    EXPECT_TRUE(test::waitUntil([dialog] { return !dialog->armShield()->shaking(); }));
    dialog->okButton()->click();
    test::runPending();
    auto* name = w.topmost<RenameDialog>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->field()->text(), QStringLiteral("Remote 4"));
    name->field()->setText(QStringLiteral("Gate"));
    name->confirmButton()->click();
    test::runPending();
    // The learn packet read earlier is not handed out again, so these two come from confirming the
    // name: the remote is stored first, then the learning is stopped.
    const auto stored = w.packets();
    ASSERT_EQ(stored.size(), 2u);
    const Json saved = parseJson(R"({"id": 1019, "com": 13, "code": 700, "name": "Gate",
        "enableKey": 10, "disableKey": 11})");
    // Compares the listed keys alone; the packet may hold others.
    for (const auto& [key, value] : saved.items())
        EXPECT_EQ(stored[0][key], value) << key;
    EXPECT_EQ(stored[1]["learn"], 0);
}

TEST(SecurityRemotes, CancelStopsTheLearningOnTheMainBoard) {
    SecurityWorld w;
    auto* dialog = new RemoteAddDialog(w.screens, w.building().id, w.panel->id);
    w.dialogs.over.open(dialog);
    test::runPending();
    // Drops the packet that started the learning, so the one found below is the stop.
    w.app().sent.clear();
    dialog->cancelButton()->click();
    test::runPending();
    // Taken from the raw record, as the target device has to be checked along with the content.
    const auto stop = w.app().sent.of(CommandTypes::COMM_SYS_SET_REMOTE);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].json["learn"], 0);
    EXPECT_EQ(stop[0].device, w.building().getDevice());
    EXPECT_FALSE(w.dialogs.over.routeShowing());
}

} // namespace halvoro
