// The scene list: its tiles run scenes, a long press edits or deletes one, the add button
// starts recording, a wall panel with read-only scenes can only run them.
#include "../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/ScenarioActions.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/scenario/ScenarioDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Fills in only the id and the name and leaves the other fields at their defaults. That is enough
// here, because a tile shows the name and its run request carries the id.
std::shared_ptr<Scenario> scenarioDialogScene(const std::string& id, const std::string& name) {
    auto s = std::make_shared<Scenario>();
    s->id = id;
    s->name = name;
    return s;
}

// The member order matters: the context is built from the items, the language and the colours, so
// these must be declared before it. The gallery tests assign `language` and `colors` later and
// keep passing the same context, so they rely on it referring to these members and not to copies.
struct ScenarioDialogWorld {
    test::ItemWorld items;
    Language language = Language::English;
    ThemeColors colors = ThemeColors::forMode(true);
    CapturedSnackbars snackbars{items.app.app.snackbar()};
    ScenarioDialogContext context{colors,
                                  language,
                                  items.app.app.clock(),
                                  items.app.app.auth(),
                                  items.app.app.snackbar(),
                                  items.app.app.scenarioActions(),
                                  items.app.app.serviceManager().scenarioManagement};
    test::DialogOverWindow over{QSize(1280, 800)};

    ScenarioDialogWorld() {
        // The scene model's notices follow the application's language.
        items.app.app.language() = Language::English;
        // The two ids and names differ, so a test can tell which tile acted: index 0 is 31000,
        // index 1 is 32000.
        building()->scenarios = {scenarioDialogScene("31000", "Evening"),
                                 scenarioDialogScene("32000", "Night")};
        // Drops whatever the set-up sent, so the tests can compare exact counts, down to none at
        // all.
        items.app.sent.clear();
    }
    std::shared_ptr<Building> building() { return items.user().buildings.at(0); }
    // Events are processed once before returning, so that work posted by the opening is done when
    // a test reads tiles or geometry. A test that needs a special building, user or panel mode has
    // to set it before this call.
    ScenarioDialog* open() {
        auto* dialog = new ScenarioDialog(building(), context);
        over.open(dialog);
        QCoreApplication::processEvents();
        return dialog;
    }
    // Looked up anew on each call because dialogs stack: the same expression gives the list, then
    // the edit dialog, then the question. It goes straight through the found route, so a dialog
    // must be open.
    QWidget* topmost() { return DialogRoute::topmostOver(&over.window)->content(); }
    // The button stays down while the test clock moves on by exactly the long-press time, so no
    // real time is spent waiting. The release comes after the threshold and must not count as a
    // tap.
    void longPress(ScenarioView* tile) {
        QTest::mousePress(tile->button(), Qt::LeftButton);
        items.app.clock.advance(ScenarioView::kLongPressMs);
        QTest::mouseRelease(tile->button(), Qt::LeftButton);
    }
    std::size_t sent(CommandTypes type) const { return items.app.sent.count(type); }
};

// The request count tells asking from redrawing. Opening makes it 1, and it is still only 2 after
// the refresh click, so neither the board's list nor the 3 s tick sends a request of its own.
TEST(ScenarioDialog, OpeningAsksForTheListAndShowsItsTiles) {
    ScenarioDialogWorld world;
    auto* dialog = world.open();
    EXPECT_EQ(world.sent(CommandTypes::COMM_BR_GET_SCENES), 1u);
    ASSERT_EQ(dialog->tiles().size(), 2);
    EXPECT_EQ(dialog->tiles()[0]->scene().name, "Evening");
    EXPECT_EQ(dialog->geometry().size(), QSize(450, 752));

    // A list from the board redraws at once; a change meanwhile shows at the next 3 s tick.
    world.building()->scenarios = {scenarioDialogScene("31000", "Evening")};
    // Emitted by hand in place of a board's answer. No events run before the next check, so the
    // redraw has to happen within the signal itself.
    Q_EMIT world.items.app.app.serviceManager().scenarioManagement.scenesListed();
    EXPECT_EQ(dialog->tiles().size(), 1);
    // No signal goes with this change, which leaves the tick below as the only way for the dialog
    // to notice it.
    world.building()->scenarios.clear();
    world.items.app.clock.advance(3000);
    EXPECT_TRUE(dialog->tiles().isEmpty());

    QTest::mouseClick(dialog->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(world.sent(CommandTypes::COMM_BR_GET_SCENES), 2u);
    EXPECT_TRUE(dialog->refreshTurning());
}

TEST(ScenarioDialog, ATapRunsTheScene) {
    ScenarioDialogWorld world;
    auto* dialog = world.open();
    // The second tile is tapped so that id 32000 in the request proves the tile sends its own
    // scene and not simply the first one.
    QTest::mouseClick(dialog->tiles()[1]->button(), Qt::LeftButton);
    const auto runs = world.items.app.sent.of(CommandTypes::COMM_BR_RUN_SCENE);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].json.value("id", Json()), "32000");
    EXPECT_EQ(runs[0].device, &world.items.mainBoard());
    EXPECT_EQ(world.snackbars.shown.back(),
              (std::pair<std::string, std::string>{"Scenario executation",
                                                   "Scenario Night executation request sent"}));
}

TEST(ScenarioDialog, LongPressDeletesAfterTheQuestion) {
    // Each answer gets a fresh world, so the deletion sent for one cannot be counted for the
    // other.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        ScenarioDialogWorld world;
        auto* dialog = world.open();
        world.longPress(dialog->tiles()[0]);
        EXPECT_EQ(world.sent(CommandTypes::COMM_BR_RUN_SCENE), 0u) << "a long press runs nothing";
        auto* edit = qobject_cast<ScenarioEditDialog*>(world.topmost());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->geometry().size(), QSize(200, 150));
        QTest::mouseClick(edit->deleteButton(), Qt::LeftButton);
        // The question need not be on top as soon as the click returns, so the event loop runs
        // until it is. Only then is `topmost()` read again for its buttons.
        ASSERT_TRUE(test::waitUntil(
            [&] { return qobject_cast<ConfirmationDialog*>(world.topmost()) != nullptr; }));
        auto* question = world.topmost();
        // The button is found by its English text, which works because the world sets English. In
        // another language neither would match and nothing would be clicked.
        for (auto* button : question->findChildren<QPushButton*>())
            if (button->text() == (confirmed ? "Ok" : "Cancel"))
                QTest::mouseClick(button, Qt::LeftButton);
        const auto deletions = world.items.app.sent.of(CommandTypes::COMM_FTP_DELETE_FILES);
        ASSERT_EQ(deletions.size(), confirmed ? 1u : 0u);
        if (!confirmed) continue;
        EXPECT_EQ(deletions[0].json.value("path", ""), ScenarioActions::kSceneFolder);
        // The scene's id serves as its file name: deleting the first tile's scene names the file
        // 31000 within the scene folder.
        EXPECT_EQ(deletions[0].json.value("files", Json()), Json::array({"31000"}));
    }
}

// Persian has its own default name and the other two languages listed, Arabic included, get the
// English one.
TEST(ScenarioDialog, AddStartsRecordingAFreshSceneNamedInTheUsersLanguage) {
    const std::pair<Language, const char*> cases[] = {{Language::Persian, "سناریو جدید"},
                                                      {Language::English, "New Scenario"},
                                                      {Language::Arabic, "New Scenario"}};
    for (const auto& [language, name] : cases) {
        SCOPED_TRACE(languageCode(language));
        ScenarioDialogWorld world;
        // Only the application's language changes here, while the dialog's context stays English.
        // The new scene's name therefore has to come from the application's language.
        world.items.app.app.language() = language;
        // Kept to compare pointers later: recording must put a new scene object into the building
        // and not reuse the one already there.
        const auto before = world.building()->scenario;
        auto* dialog = world.open();
        ASSERT_TRUE(dialog->addButton());
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        const auto building = world.building();
        EXPECT_TRUE(building->scenarioMode);
        EXPECT_NE(building->scenario, before);
        EXPECT_FALSE(building->scenario->id.empty());
        EXPECT_EQ(building->scenario->name, name);
        EXPECT_EQ(world.items.app.app.auth().selectedBuildingId, building->id);
        EXPECT_EQ(world.items.app.app.routes().current(), "/building");
        // The dialog is still there after the route has changed, so its button could be pressed
        // again. Being disabled keeps a second press from replacing the scene just begun.
        EXPECT_FALSE(dialog->addButton()->isEnabled()) << "a second press adds nothing";
    }
}

TEST(ScenarioDialog, OnAPanelWithReadOnlyScenesOnlyTapsRun) {
    const struct {
        TouchPanelScenarioAccess access;
        bool adding;
    } cases[] = {{TouchPanelScenarioAccess::ReadOnly, false},
                 {TouchPanelScenarioAccess::Enable, true}};
    for (const auto& c : cases) {
        ScenarioDialogWorld world;
        // Panel mode is on in both cases, so the access value alone decides whether the add button
        // and the long press work.
        world.items.app.app.auth().touchPanelMode = true;
        // The configuration is assigned first because the next line reaches into it. Both must be
        // set before the dialog opens, since the add button is already present or absent by then.
        world.items.user().tpConfig = TouchPanelConfig();
        world.items.user().tpConfig->scenario = c.access;
        auto* dialog = world.open();
        EXPECT_EQ(dialog->addButton() != nullptr, c.adding);
        world.longPress(dialog->tiles()[0]);
        EXPECT_EQ(qobject_cast<ScenarioEditDialog*>(world.topmost()) != nullptr, c.adding);
        // With full access the edit dialog now lies over the list, so the tap below is tried only
        // in the read-only case. Its count of 1 also shows that the long press before it ran
        // nothing.
        if (c.adding) continue;
        QTest::mouseClick(dialog->tiles()[0]->button(), Qt::LeftButton);
        EXPECT_EQ(world.sent(CommandTypes::COMM_BR_RUN_SCENE), 1u);
    }
}

TEST(ScenarioDialog, WithoutMainBoardNothingIsAskedOrRun) {
    ScenarioDialogWorld world;
    // A device id of 0 stands for no main board. It is cleared before opening because opening
    // alone would already ask for the list.
    world.building()->deviceId = 0;
    auto* dialog = world.open();
    QTest::mouseClick(dialog->tiles()[0]->button(), Qt::LeftButton);
    EXPECT_TRUE(world.items.app.sent.all.empty());
}

TEST(ScenarioScreens, TheListAndItsEmptyHintInBothThemes) {
    ScenarioDialogWorld world;
    // The filled list comes first because both rounds share one world and clearing the scenes is
    // not undone.
    for (const bool empty : {false, true}) {
        if (empty) world.building()->scenarios.clear();
        test::ScreenshotGallery::shootDialogThemes(
            empty ? "scenario-list-empty" : "scenario-list-themed", {1280, 800},
            [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
                // The language and colours are written into the world before the dialog is made,
                // so that the shared context shows them in this picture.
                world.language = texts.language();
                world.colors = colors;
                DialogRoute::open(window, new ScenarioDialog(world.building(), world.context));
            },
            [&world, empty](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, uiText(texts.scenarios()));
                auto* dialog = qobject_cast<ScenarioDialog*>(shown);
                ASSERT_TRUE(dialog);
                EXPECT_EQ(dialog->tiles().size(), qsizetype(world.building()->scenarios.size()));
                // The hint has to be tied to the empty list: it must show without scenes and be
                // absent as soon as there are some.
                if (empty)
                    test::expectShows(shown, texts.noScenesYet());
                else
                    EXPECT_TRUE(test::widgetsShowing(shown, uiText(texts.noScenesYet())).isEmpty());
                test::expectReadable(shown);
            });
    }
}

TEST(ScenarioScreens, ListAndEditDialogInEachLanguage) {
    ScenarioDialogWorld world;
    // A third scene with a longer name makes the picture show how a tile copes with it, and the
    // check below still expects the full name.
    world.building()->scenarios.push_back(scenarioDialogScene("33000", "Morning with a long name"));
    test::ScreenshotGallery::shootDialog(
        "scenario-list", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(window, new ScenarioDialog(world.building(), world.context));
        },
        [&world](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.scenarios()));
            for (const auto& scene : world.building()->scenarios)
                test::expectShows(shown, QString::fromStdString(scene->name));
        });
    test::ScreenshotGallery::shootDialog(
        "scenario-edit", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* list = new ScenarioDialog(world.building(), world.context);
            DialogRoute::open(window, list);
            // Opened over the list and not over the window, so the two stack as they do after a
            // long press.
            DialogRoute::open(list, new ScenarioEditDialog(world.building()->scenarios[0],
                                                           world.building(), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, texts.edit());
            test::expectShows(shown, texts.deleteText());
        });
}

} // namespace
} // namespace halvoro
