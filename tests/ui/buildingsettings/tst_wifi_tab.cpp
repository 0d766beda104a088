// The Wi-Fi tab and the manual connection: the tab asks the main board both ways and shows its
// reply only, the rows' signal floor, the disconnect button's conditions, the pass phrase rules
// of the dialog, its wait of 2 s for the board's word, and the pictures in fa, en and ar.
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/ServiceManager.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"
#include "ui/buildingsettings/wifi/WifiTab.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using settings::BuildingSettingsDialog;
using settings::SettingPage;
using settings::WifiItemView;
using settings::WifiTab;

// Each row tests something: the strong signal gives full bands, "Cafe Open" is not secured, and
// -120 lies below the floor of -100. The pass phrase is there so that a test can prove it is not
// displayed.
constexpr char kWifiTabReply[] = R"({"mac":"24:6F:28:AA:BB:CC","connected":true,
    "ssid":"Halvoro-Home","pass":"correct horse","list":[
    {"ssid":"Halvoro-Home","isSecure":true,"signal":-48},
    {"ssid":"Cafe Open","isSecure":false,"signal":-71},
    {"ssid":"Faint","isSecure":true,"signal":-120}]})";

// Adds to the building what the Wi-Fi tests share: an admin account, ways to open both dialogs,
// and replies that seem to come from a chosen board.
struct WifiWorld : test::BuildingWorld {
    WifiWorld() { building().isAdmin = true; }
    Application& application() { return app().app; }
    // The parts end after the two empty members, so the user service and link opener that the
    // Users tab needs keep their defaults. The page is loaded before returning, and its first
    // question to the board has then been sent.
    BuildingSettingsDialog* open(Language shown, QWidget* over) {
        Application& a = application();
        auto* dialog = BuildingSettingsDialog::open(over, buildingPtr(),
                                                    {a.buildingSettings(),
                                                     a.auth(),
                                                     a.boardSessions(),
                                                     a.snackbar(),
                                                     app().clock,
                                                     colors,
                                                     shown,
                                                     {},
                                                     {}});
        dialog->loadPage(SettingPage::Wifi);
        return dialog;
    }
    ManualConnectionParts manualParts(Language shown) {
        Application& a = application();
        return {a.buildingSettings().wifi(), a.snackbar(), app().clock, colors, shown};
    }
    // Passes a reply straight to the command handler, with no connection in between. The effect is
    // there when the call returns, so tests check it without waiting.
    void boardAnswers(KnxDevice& from, CommandTypes type, const Json& reply) {
        application().serviceManager().espManager.handleCommand(from, type, reply);
    }
    // Lists the route forced on each sent command of one type, in sending order. The length
    // therefore also tells how often the command was sent.
    std::vector<std::optional<ConnectionMode>> routes(CommandTypes type) {
        std::vector<std::optional<ConnectionMode>> out;
        for (const auto& one : app().sent.of(type))
            out.push_back(one.forcedTo);
        return out;
    }
};

// Compared as a whole vector, so the local send must come first and there may be no third one.
const std::vector<std::optional<ConnectionMode>> kWifiBothWays{ConnectionMode::Local,
                                                               ConnectionMode::Internet};

// Collects the texts a user would see. The window itself is not shown in these tests, so
// isVisible() would be false for every label; isVisibleTo() asks only whether something between
// the label and root is hidden.
QStringList wifiLabels(QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root)) texts << label->text();
    return texts;
}

} // namespace

TEST(WifiTab, ShowsOnlyTheMainBoardsReply) {
    WifiWorld s;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    auto* tab = qobject_cast<WifiTab*>(dialog->selectedTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(dialog->title(), "Wifi");
    EXPECT_EQ(s.routes(CommandTypes::COMM_SYS_WIFI_INFO), kWifiBothWays);
    // No reply has come yet, so the page must already stand with its placeholder text.
    EXPECT_TRUE(wifiLabels(dialog->page()).contains("Not connected"));
    EXPECT_TRUE(wifiLabels(dialog->page()).contains("Wifi name"));

    const Json reply = Json::parse(kWifiTabReply);
    // The same content from another board must be ignored. The sender is the reason, not the
    // command type: the screenshot test sends this type from the main board and gets its rows.
    s.boardAnswers(s.world.otherBoard(), CommandTypes::COMM_SYS_WIFI_INFO, reply);
    EXPECT_TRUE(dialog->page()->findChildren<WifiItemView*>().isEmpty());
    s.boardAnswers(s.world.mainBoard(), CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE, reply);
    const auto rows = dialog->page()->findChildren<WifiItemView*>();
    // Asserted, because the rows are read by index below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->signal(), -48);
    EXPECT_EQ(rows[2]->signal(), -100) << "a signal below -100 is raised to -100";
    // The raised value counts here: -120 becomes -100, which fills no band, while -48 fills all
    // three.
    EXPECT_EQ(rows[2]->bands(), 0);
    EXPECT_EQ(rows[0]->bands(), 3);
    const QStringList labels = wifiLabels(dialog->page());
    EXPECT_TRUE(labels.contains("24:6F:28:AA:BB:CC"));
    EXPECT_TRUE(labels.contains("Halvoro-Home"));
    // The labels are joined first, so the phrase would also be found inside a longer text.
    EXPECT_FALSE(labels.join(' ').contains("correct horse"));

    // Disconnect only while connected and linked locally.
    EXPECT_EQ(dialog->leftBar()->findChild<QToolButton*>("disconnect"), nullptr);
    // The reply has already reported a connection, so the local link is the one condition still
    // unmet. The button appears once the bar is drawn again.
    s.application().boardSessions().of(s.world.mainBoard()).setLocalUp(true);
    dialog->redraw();
    QToolButton* off = dialog->leftBar()->findChild<QToolButton*>("disconnect");
    ASSERT_NE(off, nullptr);

    // Refresh asks again, both ways.
    s.app().sent.all.clear();
    // The list of sent commands was just emptied, so the two routes can come only from this press.
    dialog->leftBar()->findChild<QToolButton*>("refresh")->click();
    EXPECT_EQ(s.routes(CommandTypes::COMM_SYS_WIFI_INFO), kWifiBothWays);
}

// A phrase the dialog was given is never shown until cleared; a typed one may be.
TEST(ManualConnectionDialog, APhraseItWasGivenStaysHidden) {
    WifiWorld s;
    QWidget window;
    window.resize(900, 700);
    // No main board is passed, which is why the box for taking over its settings is missing at the
    // end of the test.
    auto* dialog =
        ManualConnectionDialog::open(&window, "Home", "given-phrase", s.world.mainBoard(), nullptr,
                                     s.manualParts(Language::English));
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    // The field still holds the given phrase, so the press on the eye must have no effect.
    dialog->eyeButton()->click();
    EXPECT_TRUE(dialog->obscured());
    // Clearing is the step that lifts the lock. After it the same button reveals what is typed.
    dialog->passwordField()->clear();
    dialog->passwordField()->setText("typed-phrase");
    dialog->eyeButton()->click();
    EXPECT_FALSE(dialog->obscured());
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Normal);

    // Open networks take no phrase; WEP needs 8 characters.
    dialog->securityChoice()->setCurrentIndex(1);
    EXPECT_FALSE(dialog->passwordField()->isVisibleTo(dialog));
    dialog->securityChoice()->setCurrentIndex(2);
    // Seven characters are one too few, eight are enough: the button must change exactly between
    // the two.
    dialog->passwordField()->setText("1234567");
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    dialog->passwordField()->setText("12345678");
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->useMainSettings(), nullptr) << "no second board";
}

// The button waits 2 s for the board's word: within them the dialog closes with the snackbar;
// after them it is open to be tried again.
TEST(ManualConnectionDialog, WaitsTwoSecondsForTheBoard) {
    WifiWorld s;
    CapturedSnackbars snackbars(s.application().snackbar());
    QWidget window;
    window.resize(900, 700);
    // The dialog may be destroyed while the test runs, and the QPointer then turns null. Here a
    // main board is passed as well, so the box for its settings exists.
    QPointer<ManualConnectionDialog> dialog =
        ManualConnectionDialog::open(&window, "", "", s.world.otherBoard(), &s.world.mainBoard(),
                                     s.manualParts(Language::English));
    ASSERT_NE(dialog->useMainSettings(), nullptr);
    dialog->ssidField()->setText("Home");
    dialog->passwordField()->setText("12345678");
    dialog->confirmButton()->click();
    // The wait starts within the click itself, and the button is hidden, so it cannot be pressed a
    // second time.
    EXPECT_TRUE(dialog->waiting());
    EXPECT_FALSE(dialog->confirmButton()->isVisibleTo(dialog));
    EXPECT_EQ(s.routes(CommandTypes::COMM_SYS_WIFI_CONNECT).size(), 4u);
    // The name is stored on the press, before any board has answered. The second dialog below
    // depends on this.
    EXPECT_EQ(s.building().lastWifiSsid, "Home");
    // The clock moves only when told to, so the limit can be hit exactly: at 1999 ms the dialog
    // still waits, at 1999 + 1 = 2000 ms it has stopped.
    s.app().clock.advance(1999);
    EXPECT_TRUE(dialog->waiting());
    s.app().clock.advance(1);
    EXPECT_FALSE(dialog->waiting());
    s.boardAnswers(s.world.mainBoard(), CommandTypes::COMM_SYS_WIFI_CONNECT, Json{{"r", 0}});
    EXPECT_TRUE(snackbars.shown.empty()) << "too late: nothing closes";

    // Typed last time, offered again.
    QPointer<ManualConnectionDialog> again = ManualConnectionDialog::open(
        &window, "", "", s.world.otherBoard(), nullptr, s.manualParts(Language::English));
    // The dialog was opened with an empty name and phrase, so both come from the previous attempt,
    // although that one got no answer in time.
    EXPECT_EQ(again->ssidField()->text(), "Home");
    EXPECT_EQ(again->passwordField()->text(), "12345678");
    again->confirmButton()->click();
    // The clock has not moved since the press, so the answer falls inside the wait. It comes from
    // the main board, though the dialog is for the other one.
    s.boardAnswers(s.world.mainBoard(), CommandTypes::COMM_SYS_WIFI_CONNECT, Json{{"r", 0}});
    // Two dialogs are open, but only the second is waiting, so there is one message and not two.
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0], std::make_pair(std::string(), std::string("done successfully")));
    EXPECT_FALSE(again->waiting());
    EXPECT_TRUE(test::waitUntil([&] { return !again || !again->isVisible(); }));
    EXPECT_TRUE(dialog) << "the first one stays open";
}

TEST(WifiTab, Screenshots) {
    WifiWorld s;
    const QStringList tab = test::ScreenshotGallery::shootDialog(
        "building-settings-wifi", QSize(900, 620),
        [&](const AppLocalizations& texts, QWidget* window) {
            s.open(texts.language(), window);
            // The reply must follow the opening, since it fills the page that is already there.
            // The rows then exist before the picture is taken.
            s.boardAnswers(s.world.mainBoard(), CommandTypes::COMM_SYS_WIFI_INFO,
                           Json::parse(kWifiTabReply));
        },
        [&](QWidget* shown, const AppLocalizations&) {
            EXPECT_EQ(shown->findChildren<WifiItemView*>().size(), 3);
            test::expectShows(shown, QStringLiteral("Cafe Open"));
            test::expectShows(shown, QStringLiteral("24:6F:28:AA:BB:CC"));
        });
    EXPECT_EQ(tab.size(), 3);
    const QStringList manual = test::ScreenshotGallery::shootDialog(
        "manual-connection", QSize(900, 620),
        [&](const AppLocalizations& texts, QWidget* window) {
            // With a name but no phrase, and with a main board, the picture shows the dialog with
            // its optional box.
            ManualConnectionDialog::open(window, "Halvoro-Home", "", s.world.otherBoard(),
                                         &s.world.mainBoard(), s.manualParts(texts.language()));
        },
        [&](QWidget* shown, const AppLocalizations&) {
            const auto* security = shown->findChild<QComboBox*>("security");
            ASSERT_NE(security, nullptr);
            // "Auto" is the choice before the user picks one, and its text is the same in every
            // language. The test above relies on the places after it: 1 for open networks, 2 for
            // WEP.
            EXPECT_EQ(security->currentText(), "Auto");
            EXPECT_EQ(security->count(), 12);
            test::expectShows(shown, QStringLiteral("تایید"));
        });
    EXPECT_EQ(manual.size(), 3);
}

} // namespace halvoro
