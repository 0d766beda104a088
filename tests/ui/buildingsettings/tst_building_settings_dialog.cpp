// The building settings dialog: which tab buttons each user sees, a fresh tab on every press,
// the Details tab's support card and rights, the Clock tab's two clocks on the test's clock, and
// the pictures of each tab in fa, en and ar.
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/catalogue/Version.h"
#include "core/model/session/Auth.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/buildingsettings/AnalogClockView.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/ClockTab.h"
#include "ui/buildingsettings/GeneralTab.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

using settings::BuildingSettingsDialog;
using settings::SettingPage;

// Fixture the dialog tests drive: it builds the dialog's parts, opens it, and plays both the
// server and the board. Server requests pile up in app().server.waiting until a test answers them
// by endpoint, while the board's time arrives as an emitted signal, so a test decides when each
// answer comes, or that none does. The tests set rights, product and support minutes before
// open(), because the dialog takes its first look from them.
struct BuildingSettingsWorld : test::BuildingWorld {
    settings::BuildingSettingsParts parts(Language shown) {
        // The local name hides the inherited app() from here on, so the fixture's own app is
        // reached through this->app().
        Application& app = this->app().app;
        // Positional: the values must keep the member order of BuildingSettingsParts. The two
        // empty braces leave the last two members at their default value.
        return {app.buildingSettings(),
                app.auth(),
                app.boardSessions(),
                app.snackbar(),
                this->app().clock,
                colors,
                shown,
                {},
                {}};
    }
    // The main board's product in the user's catalogue.
    void setProduct(const std::string& typeName) {
        auto version = std::make_shared<Version>();
        version->id = 9001;
        version->typeName = typeName;
        world.user().versions.push_back(version);
        // The board carries just an id; the product name is found through the catalogue entry with
        // the same id, so both must say 9001.
        world.mainBoard().versionId = 9001;
    }
    BuildingSettingsDialog* open(Language shown, QWidget* over) {
        return BuildingSettingsDialog::open(over, buildingPtr(), parts(shown));
    }
    // The server's waiting requests to `endpoint`, answered with `body`.
    void answer(Urls endpoint, const QByteArray& body) {
        // With waiting requests A, B, A, answering A takes out the first, steps over B, takes out
        // the last, and leaves B waiting.
        auto& waiting = app().server.waiting;
        for (auto request = waiting.begin(); request != waiting.end();) {
            if (request->endpoint != endpoint) {
                ++request;
                continue;
            }
            // The answer is moved out first, since erasing the request destroys it, and the
            // request is gone from the list before the reply runs.
            auto reply = std::move(request->answer);
            request = waiting.erase(request);
            reply(body);
        }
    }
    // Emits the answer signal directly, so the reply reaches the listeners whether or not a test
    // had the board asked for its time.
    void boardReports(const Json& reply) {
        Q_EMIT app().app.serviceManager().authenticationManagement.boardTimeAnswered(reply);
    }
};

QStringList labelTexts(QWidget* root) {
    QStringList texts;
    // isVisibleTo(root) asks whether the label would show if the root did. Plain isVisible() would
    // be false for each label here whenever the test leaves its window unshown.
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root)) texts << label->text();
    return texts;
}

// Same moment as the server's time below, but in the board's own form: a two-digit year and the
// keys date, minutes and seconds. "r" 0 marks a successful answer.
const Json kSettingsBoardTime{
    {"r", 0},
    {"time",
     {{"year", 26}, {"month", 3}, {"date", 14}, {"hour", 9}, {"minutes", 5}, {"seconds", 7}}}};
// The server writes the full year and the keys day, minute and second. As both name the same
// moment, both clocks must read 09:05:07.
const QByteArray kSettingsServerTime =
    R"({"time":{"year":2026,"month":3,"day":14,"hour":9,"minute":5,"second":7}})";

} // namespace

TEST(BuildingSettingsDialog, TabButtonsFollowTheUsersRights) {
    constexpr auto G = SettingPage::General, U = SettingPage::Users, W = SettingPage::Wifi,
                   C = SettingPage::Clock, L = SettingPage::Location;
    // Read together, the rows say: General shows for everyone, Users goes away on a wall panel,
    // Clock and Location need an administrator, and Wifi needs an administrator whose building has
    // a main board that is not a music board.
    const struct {
        const char* name;
        bool admin;
        bool touchPanel;
        std::optional<std::string> product;
        bool mainBoard;
        std::vector<SettingPage> shown;
    } cases[] = {
        {"member", false, false, "Torvik_Main_1", true, {G, U}},
        {"member on a wall panel", false, true, "Torvik_Main_1", true, {G}},
        {"admin of a music board", true, false, "Torvik_Music_1", true, {G, U, C, L}},
        {"admin of a main board", true, false, "Torvik_Main_1", true, {G, U, W, C, L}},
        // A product the catalogue lacks reads "unknown", which is not empty.
        {"admin of an unknown board", true, false, std::nullopt, true, {G, U, W, C, L}},
        {"admin without main board", true, false, std::nullopt, false, {G, U, C, L}},
        {"admin on a wall panel", true, true, "Torvik_Main_1", true, {G, W, C, L}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingSettingsWorld s;
        if (c.product) s.setProduct(*c.product);
        s.building().isAdmin = c.admin;
        // Device id 0 stands for a building without a main board; the board's product then no
        // longer counts, and Wifi goes.
        if (!c.mainBoard) s.building().deviceId = 0;
        // The rule is checked twice: here as a plain function, and below through the strip of a
        // dialog really opened.
        EXPECT_EQ(settings::settingsTabsShown(s.building(), c.touchPanel), c.shown);
        // The function above gets the wall-panel flag as an argument, but the dialog learns it
        // from auth, so it has to be set before open().
        s.app().app.auth().touchPanelMode = c.touchPanel;
        // Declared after the world and so destroyed before it: the dialog's widgets go while the
        // services they were given still exist.
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        EXPECT_EQ(dialog->tabs(), c.shown);
        DialogRoute::closeEnclosing(dialog);
    }
}

// Every press makes the tab anew, the one shown too, and it reads its clocks again; a tab not
// built yet says so instead of doing nothing.
TEST(BuildingSettingsDialog, EachPressBuildsTheTabAfresh) {
    BuildingSettingsWorld s;
    s.building().isAdmin = true;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    // The dialog opens on General, whose title reads "Details".
    EXPECT_NE(dynamic_cast<settings::GeneralTab*>(dialog->selectedTab()), nullptr);
    EXPECT_EQ(dialog->title(), "Details");
    // Drops what opening the dialog asked for, so that the count below covers the Clock presses
    // alone.
    s.app().server.waiting.clear();
    dialog->tabButton(SettingPage::Clock)->click();
    // A QPointer turns null when its object is destroyed. Comparing plain addresses would prove
    // nothing, as a new tab may be given the old one's memory.
    const QPointer<settings::SettingsTab> first = dialog->selectedTab();
    EXPECT_EQ(dialog->title(), "Clock");
    dialog->tabButton(SettingPage::Clock)->click();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(dialog->selectedTab(), nullptr);
    // Neither request is answered, so both still wait: one from the first press, one from the
    // second.
    const auto information =
        std::count_if(s.app().server.waiting.begin(), s.app().server.waiting.end(),
                      [](const auto& request) { return request.endpoint == Urls::information; });
    EXPECT_EQ(information, 2);

    dialog->tabButton(SettingPage::Users)->click();
    EXPECT_EQ(dialog->title(), "Clock") << "the users tab is still to come";
    EXPECT_TRUE(test::waitUntil([&] {
        // The dialog's own route has the dialog's parent widget as its content, so a topmost route
        // with other content is the message laid over it.
        const DialogRoute* top = DialogRoute::topmostOver(&window);
        return top && top->content() != dialog->parentWidget();
    }));
}

// The Details tab pressed while it is shown keeps its page and reads nothing; pressed after
// another tab it reads the support time again.
TEST(BuildingSettingsDialog, TheShownDetailsTabPressedAgainStaysAsItIs) {
    BuildingSettingsWorld s;
    s.building().isAdmin = true;
    auto employee = std::make_shared<Employee>();
    employee->buildingId = s.building().id;
    // Added before open(), because the first support request is expected from opening the dialog
    // alone.
    s.world.user().employees.push_back(employee);
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    // The requests are never answered or cleared in this test, so the count can only grow: 1 after
    // opening, still 1 after the repeated press, 2 after coming back from Clock.
    const auto supportReads = [&] {
        return std::count_if(
            s.app().server.waiting.begin(), s.app().server.waiting.end(),
            [](const auto& request) { return request.endpoint == Urls::getEmployeeAccessTime; });
    };
    EXPECT_EQ(supportReads(), 1);
    const QPointer<QWidget> page = dialog->page();
    const QPointer<settings::SettingsTab> tab = dialog->selectedTab();
    // Details is the exception to the rebuilding that a repeated press on Clock causes.
    dialog->tabButton(SettingPage::General)->click();
    // Had the page been rebuilt, the QPointer would hold null or the old page, and the comparison
    // would fail either way.
    EXPECT_EQ(dialog->page(), page.data());
    EXPECT_EQ(dialog->selectedTab(), tab.data());
    EXPECT_EQ(supportReads(), 1);

    dialog->tabButton(SettingPage::Clock)->click();
    dialog->tabButton(SettingPage::General)->click();
    // Going to Clock destroyed the first Details tab, so the one shown now is new and had to read
    // the support time itself.
    EXPECT_TRUE(tab.isNull());
    EXPECT_EQ(supportReads(), 2);
}

// Each tab's refresh icon turns on a press, and goes on turning across the redraw its answer
// brings.
TEST(BuildingSettingsDialog, RefreshIconsTurnOnAPress) {
    const struct {
        const char* name;
        SettingPage page;
        const char* button;
    } cases[] = {
        {"details", SettingPage::General, "refreshSupport"},
        {"wi-fi", SettingPage::Wifi, "refresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingSettingsWorld s;
        s.building().isAdmin = true;
        s.setProduct("Torvik_Main_1");
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        // General is shown from the start, and a second press on it would change nothing.
        if (c.page != SettingPage::General) dialog->tabButton(c.page)->click();
        // Finds a refresh button that is not `old`. After a redraw the window may still hold the
        // replaced button under the same name, and a plain findChild could return that one.
        const auto buttonOtherThan = [&](const QWidget* old) -> TurningIconButton* {
            // Replaced controls wait for their deletion.
            for (auto* button : window.findChildren<TurningIconButton*>(c.button))
                if (button != old) return button;
            return nullptr;
        };
        TurningIconButton* refresh = buttonOtherThan(nullptr);
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        // 300 ms of a 1500 ms turn is 0.2 of a round, the value expected below.
        test::AnimationClock::installed().step(300);
        // The redraw makes a new button in mid-turn. It has to take up the dialog's running turn;
        // one with a turn of its own would stand at 0.
        dialog->redraw();
        TurningIconButton* redrawn = buttonOtherThan(refresh);
        ASSERT_NE(redrawn, nullptr);
        EXPECT_NEAR(redrawn->turned(), 0.2, 0.02);
        DialogRoute::closeEnclosing(dialog);
    }
}

// The Clock tab's synchronize icon turns once round in 1.5 s at each press (of the icon or of its
// words), on the dialog's turn, across the redraws the press and its answers bring.
TEST(BuildingSettingsDialog, TheClockTabsSynchronizeIconTurnsOncePerPress) {
    BuildingSettingsWorld s;
    s.building().isAdmin = true;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    EXPECT_EQ(dialog->rotation()->duration(), 1500);
    dialog->loadPage(SettingPage::Clock);
    // Both answers come before the first look at the icon, because the left bar has no synchronize
    // button while neither clock has answered.
    s.answer(Urls::information, kSettingsServerTime);
    s.boardReports(kSettingsBoardTime);
    // Every button shown so far, the replaced ones awaiting deletion too, shares the one turn.
    const auto turned = [&] {
        std::vector<qreal> turns;
        for (auto* button : window.findChildren<TurningIconButton*>("synchronize"))
            turns.push_back(button->turned());
        return turns;
    };
    const auto turnedAll = [&](qreal expected) {
        const std::vector<qreal> turns = turned();
        // The check for emptiness matters: all_of is true over an empty list, so a missing button
        // would otherwise pass as turned.
        return !turns.empty() && std::all_of(turns.begin(), turns.end(), [&](qreal turn) {
            return std::abs(turn - expected) < 0.02;
        });
    };
    EXPECT_TRUE(turnedAll(0.0));
    // Looks the control up anew at each press, since redraws replace it, and returns whether it
    // was there: an ASSERT inside the lambda would leave the lambda alone, not the test.
    const auto press = [&](const char* name) {
        auto* control = dialog->leftBar()->findChild<QAbstractButton*>(name);
        if (control) control->click();
        return control != nullptr;
    };
    test::AnimationClock& clock = test::AnimationClock::installed();
    for (const char* name : {"synchronize", "synchronizeText"}) {
        SCOPED_TRACE(name);
        // Emptied before the press, so whatever waits afterwards was asked by this press.
        s.app().server.waiting.clear();
        ASSERT_TRUE(press(name));
        EXPECT_NE(s.app().server.waiting.size(), 0u) << "the clocks are read again";
        // Half of 1500 ms, so 0.5. The server's answer is given right at this point, to bring a
        // redraw in the middle of the turn.
        clock.step(750);
        s.answer(Urls::information, kSettingsServerTime);
        EXPECT_TRUE(turnedAll(0.5));
        clock.step(700);
        EXPECT_TRUE(turnedAll(1450.0 / 1500));
        // 750 + 700 + 100 = 1550 ms, 50 ms past the end. The icon rests at 0 and does not start a
        // second round, so the next name also begins from rest.
        clock.step(100);
        EXPECT_TRUE(turnedAll(0.0)) << "one turn, then still";
    }
    DialogRoute::closeEnclosing(dialog);
}

// The board's "time" reads year + 2000, and both clocks run on with the test's clock.
TEST(BuildingSettingsDialog, TheClockTabShowsBothClocksRunningOn) {
    BuildingSettingsWorld s;
    s.building().isAdmin = true;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    dialog->loadPage(SettingPage::Clock);
    auto* tab = dynamic_cast<settings::ClockTab*>(dialog->selectedTab());
    ASSERT_NE(tab, nullptr);
    // Nothing has been answered yet, so the page shows the notice and the bar offers no
    // synchronize button.
    EXPECT_TRUE(labelTexts(dialog->page()).contains("Device is not available"));
    EXPECT_EQ(dialog->leftBar()->findChild<QAbstractButton*>("synchronize"), nullptr);

    s.answer(Urls::information, kSettingsServerTime);
    s.boardReports(kSettingsBoardTime);
    EXPECT_EQ(tab->boardTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
    ASSERT_NE(tab->serverClock(), nullptr);
    ASSERT_NE(tab->boardClock(), nullptr);
    EXPECT_EQ(tab->serverClock()->readout(), "09:05:07");
    // This colour marks a time that came from the server; the same clock changes to another one
    // below, once the server gives none.
    EXPECT_EQ(tab->serverClock()->readoutColour(), QColor(0x90, 0xEE, 0x90));
    EXPECT_EQ(tab->boardClock()->readout(), "09:05:07");
    EXPECT_TRUE(labelTexts(dialog->page()).contains("Server time"));
    // 61 seconds carry into the minutes: 09:05:07 becomes 09:06:08 with no new answer from the
    // board.
    s.app().clock.advance(61'000);
    EXPECT_EQ(tab->boardClock()->readout(), "09:06:08");

    // Without the server: a blank caption, a red-accent clock of this computer's time.
    s.app().server.waiting.clear();
    QAbstractButton* sync = dialog->leftBar()->findChild<QAbstractButton*>("synchronize");
    ASSERT_NE(sync, nullptr);
    sync->click();
    // An empty body plays a server that gives no time. The tab object stays the same, so `tab` may
    // still be used after this answer.
    s.answer(Urls::information, {});
    EXPECT_TRUE(tab->serverTimeMissing());
    EXPECT_EQ(tab->serverClock()->readoutColour(), QColor(0xFF, 0x52, 0x52));
    EXPECT_FALSE(labelTexts(dialog->page()).contains("Server time"));
}

// The support card by the minutes left and the board's link; a member sees no button of the
// administrator's, and pressing the building's name does nothing for them.
TEST(BuildingSettingsDialog, TheSupportCardFollowsTheMinutesAndRights) {
    // One minute left already reads as disabled but offers to renew, while zero offers activation.
    // The active text goes on after the given words, hence startsWith, and an empty action means
    // that no button is there.
    const struct {
        const char* name;
        bool admin;
        std::int64_t minutes;
        QString text;
        QString action;
    } cases[] = {
        {"1 minute", true, 1, "Support access is disabled", "Renew"},
        {"none", true, 0, "Support access is disabled", "Activation"},
        {"member", false, 30, "Support access is active for ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingSettingsWorld s;
        s.building().isAdmin = c.admin;
        s.building().supportMinutes = c.minutes;
        QWidget window;
        window.resize(900, 700);
        BuildingSettingsDialog* dialog = s.open(Language::English, &window);
        auto* text = dialog->page()->findChild<QLabel*>("supportText");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().startsWith(c.text)) << text->text().toStdString();
        auto* action = dialog->page()->findChild<QPushButton*>("activateSupport");
        // A missing button becomes a null QString, which Qt holds equal to the empty text in the
        // member's row.
        EXPECT_EQ(action ? action->text() : QString(), c.action);
        EXPECT_EQ(dialog->page()->findChild<QPushButton*>("cancelSupport"), nullptr)
            << "the board is not reached";
        s.app().server.waiting.clear();
        // The name is a button for members too, so the press itself works in each case; what
        // differs is whether a dialog opens over this one.
        dialog->page()->findChild<QPushButton*>("buildingName")->click();
        const DialogRoute* top = DialogRoute::topmostOver(&window);
        EXPECT_EQ(top && top->content() != dialog->parentWidget(), c.admin)
            << "only the administrator renames";
        DialogRoute::closeEnclosing(dialog);
    }
}

// Turning the window moves the strip from the top to the side and keeps the tab shown.
TEST(BuildingSettingsDialog, TheStripFollowsTheWindowsOrientation) {
    BuildingSettingsWorld s;
    s.building().isAdmin = true;
    QWidget window;
    window.resize(600, 900);
    // The window is really shown here, because the test waits for the dialog to be visible and
    // laid out.
    window.show();
    BuildingSettingsDialog* dialog = s.open(Language::English, &window);
    dialog->loadPage(SettingPage::Clock);
    const settings::SettingsTab* shown = dialog->selectedTab();
    const auto stripAbove = [&] {
        // The strip's button and the page may have different parents, so both corners are brought
        // into the dialog's coordinates before they are compared.
        const QPoint strip = dialog->tabButton(SettingPage::General)->mapTo(dialog, QPoint());
        return strip.y() < dialog->page()->mapTo(dialog, QPoint()).y();
    };
    // The strip has to be seen on top first; otherwise the wait after the resize could succeed on
    // a dialog that was never laid out in portrait.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible() && stripAbove(); }));
    window.resize(1200, 700);
    EXPECT_TRUE(test::waitUntil([&] { return !stripAbove(); }));
    EXPECT_EQ(dialog->selectedTab(), shown);
}

TEST(BuildingSettingsDialog, Screenshots) {
    for (const SettingPage page : {SettingPage::General, SettingPage::Clock}) {
        const QString name = page == SettingPage::General
                                 ? QStringLiteral("building-settings-general")
                                 : QStringLiteral("building-settings-clock");
        BuildingSettingsWorld s;
        s.building().isAdmin = true;
        s.building().supportMinutes = 95;
        s.setProduct("Torvik_Main_1");
        // The first function opens the dialog for one language, the second checks what is shown.
        // The same world serves all three languages of a page.
        const QStringList written = test::ScreenshotGallery::shootDialog(
            name, QSize(900, 620),
            [&](const AppLocalizations& texts, QWidget* window) {
                BuildingSettingsDialog* dialog = s.open(texts.language(), window);
                if (page == SettingPage::Clock) {
                    dialog->loadPage(SettingPage::Clock);
                    // Answered at each opening, since each dialog asks anew and the clocks would
                    // otherwise be missing from the picture.
                    s.answer(Urls::information, kSettingsServerTime);
                    s.boardReports(kSettingsBoardTime);
                }
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                const QStringList labels = labelTexts(shown);
                if (page == SettingPage::General) {
                    EXPECT_TRUE(labels.contains(QString::fromStdString(s.building().name)));
                    // A Latin value stands at the start of the line, under its title.
                    for (const QLabel* value : shown->findChildren<QLabel*>("value")) {
                        // Only the horizontal part is compared, as an alignment also carries
                        // vertical flags that do not matter here.
                        EXPECT_EQ(value->alignment() & Qt::AlignHorizontal_Mask,
                                  lineStart(*value) & Qt::AlignHorizontal_Mask)
                            << value->text().toStdString();
                    }
                } else {
                    const auto clocks = shown->findChildren<AnalogClockView*>();
                    ASSERT_EQ(clocks.size(), 2);
                    for (const AnalogClockView* clock : clocks) {
                        EXPECT_EQ(clock->readout(), "09:05:07");
                    }
                }
                // Persian and Arabic run from right to left, so English is the one exception.
                EXPECT_EQ(shown->layoutDirection(), texts.language() == Language::English
                                                        ? Qt::LeftToRight
                                                        : Qt::RightToLeft);
            });
        // One picture each for fa, en and ar.
        EXPECT_EQ(written.size(), 3);
    }
}

} // namespace halvoro
