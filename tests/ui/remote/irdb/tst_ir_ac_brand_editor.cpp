/*
 * Drives the air conditioner code editor and the learner dialog it opens with mouse clicks, codes
 * reported by the IR item and replies given by hand. The world and the editor share one list of
 * button records, so an edit shows in that list at once, while the server hears of it only on
 * saving, as a difference. Both dialogs take their captures from the same item, so what a capture
 * does depends on which dialog is open and whether it has been told to capture. Closing and
 * callbacks may finish later, which is why many steps wait before checking.
 */
#include "IrDbWorld.h"
#include "core/model/remote/ACBrandEditing.h"
#include "ui/remote/irdb/IRACBrandEditor.h"
#include "ui/remote/irdb/IRACBrandLearner.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"

#include <QPointer>
#include <QTabBar>

namespace halvoro {
namespace {

constexpr std::int64_t kFrameId = 31;

struct EditorWorld : test::IrDbWorld {
    // The vector is filled in place before open() hands its pointer to the editor, so both sides
    // keep looking at the same records.
    explicit EditorWorld(const char* initial = "[]") : IrDbWorld("employee") {
        *buttons = parseJson(initial).get<std::vector<Json>>();
    }

    IRACBrandEditor* open() {
        // The callback notes whether the editor's route had already gone when it ran, so a test
        // can check the order of closing and reporting as well as the save itself.
        editor = new IRACBrandEditor(screens, kFrameId, item(), buttons,
                                     [this] { savedAfterClosing.push_back(!over.routeShowing()); });
        over.open(editor);
        return editor;
    }
    // The item reports a whole captured code, as the board sends it.
    void capture(const std::vector<std::int64_t>& code) {
        // Each capture gets a new capturedId, so two captures with equal numbers still differ as
        // reports.
        item()->onUpdateItem(
            Json{{"com", 2}, {"done", 1}, {"data", {{"capturedId", ++captures}, {"data", code}}}});
    }
    // Names come in list order, so comparisons with this result also check where a relearned code
    // ends up.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const Json& record : *buttons)
            list.push_back(record["name"].get<std::string>());
        return list;
    }
    // Presses the answer `text` ("Ok", "Cancel") of the question on top.
    bool answerQuestion(const QString& text) {
        // The result is false both when no question comes up and when it has no button with this
        // text, so callers assert on it.
        auto* question = test::waitForDialogWidget<ConfirmationDialog>(&over.window);
        if (!question) return false;
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
    // Needs open() first. The result is null when the editor has no button for the combination or
    // no learner comes up, and the pointer must not be used once the learner has closed.
    IRACBrandLearner* openLearner(bool swing, ACMode mode, ACFan fan) {
        QPushButton* button = editor->fanButton(swing, mode, fan);
        if (!button) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return test::waitForDialogWidget<IRACBrandLearner>(&over.window);
    }
    // Reads the dynamic property on the button; a property that was never set reads as false.
    // Unlike openLearner(), this expects the button to exist.
    bool green(bool swing, ACMode mode, ACFan fan) const {
        return editor->fanButton(swing, mode, fan)->property("learned").toBool();
    }

    std::shared_ptr<std::vector<Json>> buttons = std::make_shared<std::vector<Json>>();
    IRACBrandEditor* editor = nullptr;
    // Gets one entry for each run of the editor's callback, so the size counts the saves and the
    // value tells whether closing came first.
    std::vector<bool> savedAfterClosing;
    std::int64_t captures = 0;
};

TEST(IrAcBrandEditor, DeletingCodesAndCapturingPowerSendsTheDiff) {
    EditorWorld world(R"([{"id": 1, "name": "Power", "frequency": 38000, "data": "1, 2"},
                          {"id": 2, "name": "f_c_a_16", "frequency": 38000, "data": "3, 4"}])");
    world.open();
    // The single record f_c_a_16 (swing off, cool, fan auto, 16) is enough to mark its button as
    // learned; the same mode and fan with swing on stays unmarked.
    EXPECT_TRUE(world.green(false, ACMode::cool, ACFan::automatic));
    EXPECT_FALSE(world.green(true, ACMode::cool, ACFan::automatic));
    EXPECT_NE(world.editor->deletePowerButton(), nullptr);

    // The confirmation has to come up while the button is still held, since holdUntil() releases
    // it only after the condition was met or timed out.
    ASSERT_TRUE(
        test::holdUntil(world.editor->fanButton(false, ACMode::cool, ACFan::automatic), [&] {
            return test::waitForDialogWidget<ConfirmationDialog>(&world.over.window) != nullptr;
        }));
    ASSERT_TRUE(world.answerQuestion(QStringLiteral("Ok")));
    ASSERT_TRUE(
        test::waitUntil([&] { return world.names() == std::vector<std::string>{"Power"}; }));
    EXPECT_FALSE(world.green(false, ACMode::cool, ACFan::automatic));

    QTest::mouseClick(world.editor->powerButton(), Qt::LeftButton);
    EXPECT_TRUE(world.editor->capturingPower());
    // One whole capture ends the capturing, so a later one would need another press of the power
    // button.
    world.capture({9000, 4500, 560});
    EXPECT_FALSE(world.editor->capturingPower());
    ASSERT_EQ(world.buttons->size(), 1u);
    // The new record replaces the old Power instead of joining it, and no longer carries id 1. The
    // capture has no frequency, yet the record gets 38000. Text is compared, so the order of the
    // keys counts too.
    EXPECT_EQ(world.buttons->at(0).dump(),
              R"({"name":"Power","frequency":38000,"data":"9000, 4500, 560"})");

    QTest::mouseClick(world.editor->saveButton(), Qt::LeftButton);
    const auto request = world.answer("/api/remotes/setButtons", Json("ok"));
    EXPECT_EQ(request.urlParam, "31");
    // Power has lost its id in the list but still goes out as an update of id 1, with just the
    // field that changed. The deleted f_c_a_16 goes out as id 2 in the delete list.
    EXPECT_EQ(request.body,
              R"({"update_list":[{"id":1,"data":"9000, 4500, 560"}],"delete_list":[{"id":2}]})");
    ASSERT_TRUE(world.over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return world.savedAfterClosing.size() == 1; }));
    EXPECT_TRUE(world.savedAfterClosing[0]);
}

TEST(IrAcBrandEditor, ACaptureIsTakenOnlyWhileCapturingPower) {
    EditorWorld world(R"([{"id": 1, "name": "Power", "frequency": 38000, "data": "1, 2"}])");
    world.open();
    // A copy by value, because the editor edits the shared vector itself and a reference would
    // change along with it.
    const Json before = *world.buttons;
    world.capture({5, 6});
    EXPECT_EQ(Json(*world.buttons), before);

    // Power capturing is switched on before the learner opens, so both dialogs could claim the
    // next code. It must neither overwrite Power nor end the editor's capturing.
    QTest::mouseClick(world.editor->powerButton(), Qt::LeftButton);
    IRACBrandLearner* learner = world.openLearner(false, ACMode::heat, ACFan::one);
    ASSERT_NE(learner, nullptr);
    world.capture({7, 8});
    EXPECT_EQ(Json(*world.buttons), before) << "the learner takes the captures while it is open";
    EXPECT_TRUE(world.editor->capturingPower());
}

TEST(IrAcBrandEditor, AfterALearnerClosedUnsavedTheEditorCapturesPowerAgain) {
    EditorWorld world;
    world.open();
    // The QPointer turns null when the learner is destroyed, which is the moment the test waits
    // for before it captures again.
    QPointer<IRACBrandLearner> learner = world.openLearner(false, ACMode::cool, ACFan::two);
    ASSERT_FALSE(learner.isNull());
    DialogRoute::topmostOver(&world.over.window)->reject();
    ASSERT_TRUE(test::waitUntil([&] { return learner.isNull(); }));
    QTest::mouseClick(world.editor->powerButton(), Qt::LeftButton);
    world.capture({3, 4});
    EXPECT_EQ(world.names(), std::vector<std::string>{"Power"});
}

TEST(IrAcBrandEditor, ALearnerRunReplacesTheCodesOfItsSwingModeAndFan) {
    // `kept` is what must be left of the four starting records and `learned` is what one run
    // appends after them. In the first case t_c_a_16 goes, the other three stay, and 17 new codes
    // follow.
    const struct {
        const char* what;
        bool swing;
        ACMode mode;
        int captures;
        std::vector<std::string> kept;
        std::vector<std::string> learned;
    } cases[] = {
        {"swing on, cool, fan auto: 16 to 32",
         true,
         ACMode::cool,
         17,
         {"Power", "f_f_a_16", "t_c_1_20"},
         [] {
             std::vector<std::string> names;
             // Both ends count: 16 to 32 gives 17 names, one for each of the 17 captures.
             for (int t = 16; t <= 32; ++t)
                 names.push_back("t_c_a_" + std::to_string(t));
             return names;
         }()},
        {"fan mode: 16 only",
         false,
         ACMode::fan,
         1,
         {"Power", "t_c_a_16", "t_c_1_20"},
         {"f_f_a_16"}},
        {"saved before any capture: the codes go",
         true,
         ACMode::cool,
         0,
         {"Power", "f_f_a_16", "t_c_1_20"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world(R"([{"id": 1, "name": "Power", "data": "1"},
                              {"id": 2, "name": "t_c_a_16", "data": "2"},
                              {"id": 3, "name": "f_f_a_16", "data": "3"},
                              {"id": 4, "name": "t_c_1_20", "data": "4"}])");
        world.open();
        // The second run meets the codes of the first under the same names, so it shows that they
        // are replaced and not doubled.
        for (int run = 0; run < 2; ++run) {
            IRACBrandLearner* learner = world.openLearner(c.swing, c.mode, ACFan::automatic);
            ASSERT_NE(learner, nullptr);
            world.capture({1}); // before the start
            EXPECT_TRUE(learner->learning().learnedCodes().empty());
            // With no captures the learner is saved without ever being started, which still
            // removes the old codes of that combination.
            if (c.captures > 0) QTest::mouseClick(learner->startButton(), Qt::LeftButton);
            for (int i = 0; i < c.captures; ++i)
                world.capture({100 + run, i});
            EXPECT_EQ(learner->finishedLabel() != nullptr, c.captures > 0);
            world.capture({999}); // after the end
            EXPECT_EQ(learner->learning().learnedCodes().size(), c.learned.size());
            QTest::mouseClick(learner->saveButton(), Qt::LeftButton);
            // The editor must be on top again before the list is checked and the next run clicks
            // its buttons.
            ASSERT_TRUE(test::waitUntil(
                [&] { return DialogRoute::topmostOver(&world.over.window) == world.over.route; }));
            std::vector<std::string> expected = c.kept;
            expected.insert(expected.end(), c.learned.begin(), c.learned.end());
            EXPECT_EQ(world.names(), expected) << "run " << run;
            if (!c.learned.empty()) {
                // The first number tells the runs apart and the second is the last capture's
                // index: run 1 with 17 captures ends in "101, 16".
                EXPECT_EQ(world.buttons->back()["data"],
                          "10" + std::to_string(run) + ", " + std::to_string(c.captures - 1));
            }
        }
    }
}

TEST(IrAcBrandEditor, ALearnerRefusesACodeOver512CharactersUntilUnderstood) {
    EditorWorld world;
    world.open();
    IRACBrandLearner* learner = world.openLearner(false, ACMode::dry, ACFan::three);
    ASSERT_NE(learner, nullptr);
    QTest::mouseClick(learner->startButton(), Qt::LeftButton);
    // 103 entries "1000" joined by ", ": 103 × 4 + 102 × 2 = 616 characters.
    world.capture(std::vector<std::int64_t>(103, 1000));
    auto* notice = test::waitForDialogWidget<DetailsDialog>(&world.over.window);
    ASSERT_NE(notice, nullptr);
    test::expectComesToShow(notice, QStringLiteral("Error in receiving data"));
    world.capture({1, 2});
    EXPECT_TRUE(learner->learning().learnedCodes().empty()) << "while the notice shows";
    // Each button of the notice is pressed, so the test does not depend on which one dismisses it.
    for (QPushButton* button : notice->findChildren<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !learner->learning().paused(); }));
    world.capture({1, 2});
    // Neither the refused code nor the one sent during the notice used up a step, so the first
    // code learned is still the one for 16.
    ASSERT_EQ(learner->learning().learnedCodes().size(), 1u);
    EXPECT_EQ(learner->learning().learnedCodes()[0]["name"], "f_d_3_16");
}

TEST(IrAcBrandEditor, ASaveTheServerDidNotTakeKeepsTheEditorAsItWas) {
    EditorWorld world(R"([{"id": 1, "name": "Power", "data": "1"}])");
    world.open();
    QTest::mouseClick(world.editor->saveButton(), Qt::LeftButton);
    world.answer("/api/remotes/setButtons", std::nullopt);
    EXPECT_TRUE(world.over.routeShowing());
    EXPECT_TRUE(world.savedAfterClosing.empty());
    EXPECT_EQ(world.names(), std::vector<std::string>{"Power"});
    // A request goes out although nothing was changed, and the failed save has not blocked the
    // button.
    QTest::mouseClick(world.editor->saveButton(), Qt::LeftButton);
    EXPECT_EQ(world.server().waiting.size(), 1u) << "saved again";
}

} // namespace
} // namespace halvoro

namespace halvoro {
namespace {

TEST(IrAcBrandEditor, TheBoardLearnsIrCodesWhileTheEditorIsOpen) {
    EditorWorld world;
    // Packets sent while the world was set up are dropped, so the lists below hold just what the
    // editor causes.
    world.world.app.sent.clear();
    world.open();
    const auto learnSwitches = [&] {
        std::vector<std::string> switches;
        for (const Json& packet : world.world.app.sent.packets())
            if (packet["com"] == 4 && packet["id"] == world.item()->id)
                switches.push_back(packet.dump());
        return switches;
    };
    const std::string id = std::to_string(world.item()->id);
    const std::string on =
        R"({"id":)" + id + R"(,"com":4,"type":1,"code":0,"enable":true,"deepLearn":true})";
    const std::string off =
        R"({"id":)" + id + R"(,"com":4,"type":1,"code":0,"enable":false,"deepLearn":true})";
    EXPECT_EQ(learnSwitches(), std::vector<std::string>{on});
    world.over.route->reject();
    ASSERT_TRUE(world.over.closed());
    // The switch-off may follow the closing with a delay. The full list is then compared, so a
    // second "on" or a reversed order would fail.
    ASSERT_TRUE(test::waitUntil([&] { return learnSwitches().size() == 2; }));
    EXPECT_EQ(learnSwitches(), (std::vector<std::string>{on, off}));
}

} // namespace
} // namespace halvoro
