/*
 * Checks the dialog that tries the frames of a brand one after another until the user says one
 * works. A reply to getFrames brings the frames and their test codes; the power button sends those
 * codes through the IR item, and the user's answer either moves on to another frame or loads the
 * buttons of this one and hands them to the callback. Server requests are answered by the test in
 * the order they were made, and sent packets are read from the application's record. Roles, the
 * access time of a frame and failed replies are covered as well.
 */
#include "IrDbWorld.h"
#include "ui/remote/irdb/IRBrandTesterDialog.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTimeZone>

namespace halvoro {
namespace {

constexpr char kFrames[] = "/api/remotes/getFrames";
constexpr char kButtons[] = "/api/remotes/getButtons";

// The dialog tells an air conditioner by device_id 9; the brand with device_id 1 below counts as
// another device.
const Json kAcBrand = {{"id", 40}, {"name", "Pardis"}, {"device_id", 9}};
const Json kTvBrand = {{"id", 41}, {"name", "Arvand"}, {"device_id", 1}};

// frames [5, 3, 8] of which 5 and 8 have test codes.
constexpr char kThreeFrames[] = R"({"msg": "ok",
    "frames": [{"id": 5, "name": "F5"}, {"id": 3, "name": "F3"}, {"id": 8, "name": "F8"}],
    "testButtons": [{"frame_id": 5, "name": "Power", "data": "1, 1", "frequency": 38000},
                    {"frame_id": 5, "name": "f_c_a_16", "data": "2, 2", "frequency": 38000},
                    {"frame_id": 8, "name": "Power", "data": "8, 8", "frequency": 36000}]})";

struct TesterWorld : test::IrDbWorld {
    using IrDbWorld::IrDbWorld;

    IRBrandTesterDialog* open(const Json& brand = kAcBrand) {
        tester = new IRBrandTesterDialog(
            screens, brand, item(),
            [this](const std::vector<Json>& buttons, const Json& frame, bool isAC) {
                // The last value is worked out while the callback runs, since asking after the
                // fact could not tell which came first.
                worked.push_back({buttons, frame, isAC, !over.routeShowing()});
            });
        over.open(tester);
        return tester;
    }
    // The frames request must be the oldest one waiting, so this suits a world with no unanswered
    // request.
    IRBrandTesterDialog* openWith(const char* framesReply, const Json& brand = kAcBrand) {
        open(brand);
        answer(kFrames, parseJson(framesReply));
        return tester;
    }
    // Gives an empty string when the dialog has no counter, and strips marks so that the plain
    // text can be compared.
    QString counter() const {
        return tester->counter() ? test::withoutMarks(tester->counter()->text()) : QString();
    }
    // Uses -1 for no selected frame, which differs from the ids the tests use.
    std::int64_t selectedId() const {
        return tester->selectedFrame() ? (*tester->selectedFrame())["id"].get<std::int64_t>() : -1;
    }

    struct Worked {
        std::vector<Json> buttons;
        Json frame;
        bool isAC;
        bool closedFirst;
    };
    std::vector<Worked> worked;
    IRBrandTesterDialog* tester = nullptr;
};

TEST(IrBrandTester, AskingForFramesSendsPowerOnOnlyForAnAirConditioner) {
    // Both brands ask for the "Power" code; only the air conditioner also asks for f_c_a_16, as
    // its code for switching on.
    const struct {
        Json brand;
        ServerGateway::Query query;
    } cases[] = {
        {kAcBrand, {{"brand_id", "40"}, {"power_off", "Power"}, {"power_on", "f_c_a_16"}}},
        {kTvBrand, {{"brand_id", "41"}, {"power_off", "Power"}}},
    };
    for (const auto& c : cases) {
        TesterWorld world;
        world.open(c.brand);
        ASSERT_EQ(world.server().waiting.size(), 1u);
        // The request is only looked at and stays unanswered, which is why the dialog must still
        // be loading below.
        EXPECT_EQ(world.server().waiting.front().query, c.query);
        EXPECT_EQ(world.tester->isAC(), c.brand["device_id"] == 9);
        EXPECT_TRUE(world.tester->loading());
    }
}

TEST(IrBrandTester, NotWorkedMovesToTheNextFrameByIdThenSaysSorry) {
    TesterWorld world;
    world.openWith(kThreeFrames);
    EXPECT_EQ(world.selectedId(), 5);
    EXPECT_EQ(world.counter(), QStringLiteral("1 از 3"));

    // The list order is 5, 3, 8. Frame 3 comes next in the list but its id is not greater than 5,
    // so it is passed over and 8 is chosen.
    QTest::mouseClick(world.tester->notWorkedButton(), Qt::LeftButton);
    EXPECT_EQ(world.selectedId(), 8) << "the first frame in list order with a greater id";
    // The counter goes up by one with the press and does not show the position: frame 8 is third
    // in the list, yet the counter reads 2.
    EXPECT_EQ(world.counter(), QStringLiteral("2 از 3"));

    QTest::mouseClick(world.tester->notWorkedButton(), Qt::LeftButton);
    auto* sorry = test::waitForDialogWidget<DetailsDialog>(&world.over.window);
    ASSERT_NE(sorry, nullptr);
    test::expectComesToShow(sorry, QStringLiteral("Remote not found in our patterns"));
    // No id is greater than 8, so the selection stays where it was behind the notice.
    EXPECT_EQ(world.selectedId(), 8);
}

TEST(IrBrandTester, ThePowerButtonAlternatesOnlyBetweenTwoKindsOfCode) {
    // With two codes the first turn looks for the one named Power and the next for one with
    // another name. The turn passes only when a code went out. With two Power codes press 1 sends
    // 6 and presses 2 to 4 find nothing; with A and B the first turn never finds its code, so
    // nothing is sent at all. A single code is sent on each press.
    const struct {
        const char* what;
        const char* testButtons;
        std::vector<std::int64_t> sentFirstEntries; // the first entry of each code sent
    } cases[] = {
        {"Power and f_c_a_16",
         R"([{"frame_id": 5, "name": "Power", "data": "1, 9", "frequency": 38000},
             {"frame_id": 5, "name": "f_c_a_16", "data": "2, 9", "frequency": 38000}])",
         {1, 2, 1, 2}},
        {"f_c_a_16 listed first",
         R"([{"frame_id": 5, "name": "f_c_a_16", "data": "2, 9", "frequency": 38000},
             {"frame_id": 5, "name": "Power", "data": "1, 9", "frequency": 38000}])",
         {1, 2, 1, 2}},
        {"a single test code, whatever its name",
         R"([{"frame_id": 5, "name": "f_c_a_16", "data": "3, 9", "frequency": 38000}])",
         {3, 3, 3, 3}},
        {"two codes neither named Power: none goes out first",
         R"([{"frame_id": 5, "name": "A", "data": "4, 9", "frequency": 38000},
             {"frame_id": 5, "name": "B", "data": "5, 9", "frequency": 38000}])",
         {}},
        {"two Power codes: the off turn has none",
         R"([{"frame_id": 5, "name": "Power", "data": "6, 9", "frequency": 38000},
             {"frame_id": 5, "name": "Power", "data": "7, 9", "frequency": 38000}])",
         {6}},
        {"another frame's codes are not this one's",
         R"([{"frame_id": 6, "name": "Power", "data": "8, 9", "frequency": 38000},
             {"frame_id": 5, "name": "Power", "data": "1, 9", "frequency": 38000}])",
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TesterWorld world;
        world.open();
        world.answer(kFrames, Json{{"msg", "ok"},
                                   {"frames", Json::array({Json{{"id", 5}, {"name", "F5"}}})},
                                   {"testButtons", parseJson(c.testButtons)}});
        ASSERT_NE(world.tester->powerButton(), nullptr);
        // Cleared after the frames have loaded, so the packets counted below come from the four
        // presses.
        world.world.app.sent.clear();
        for (int press = 0; press < 4; ++press)
            QTest::mouseClick(world.tester->powerButton(), Qt::LeftButton);
        std::vector<std::int64_t> sent;
        for (const Json& packet : world.world.app.sent.packets()) {
            EXPECT_EQ(packet["com"], 3);
            EXPECT_EQ(packet["isRaw"], true);
            EXPECT_EQ(packet["freq"], 38000);
            // The text "1, 9" goes out as an array of numbers, and its first entry is enough to
            // tell which code was sent.
            sent.push_back(packet["data"][0].get<std::int64_t>());
        }
        EXPECT_EQ(sent, c.sentFirstEntries);
    }
}

TEST(IrBrandTester, ACodeTheServerWroteWronglyIsNotSentAndTheDialogStays) {
    TesterWorld world;
    world.open();
    world.answer(kFrames, parseJson(R"({"msg": "ok", "frames": [{"id": 5, "name": "F5"}],
        "testButtons": [{"frame_id": 5, "name": "Power", "data": "9000, x", "frequency": 38000}]})"));
    world.world.app.sent.clear();
    QTest::mouseClick(world.tester->powerButton(), Qt::LeftButton);
    // One unreadable entry stops the whole code: the 9000 before it is not sent on its own.
    EXPECT_TRUE(world.world.app.sent.all.empty());
    EXPECT_TRUE(world.over.routeShowing());
}

TEST(IrBrandTester, AFrameWithoutTestCodesSaysPowerNotFound) {
    TesterWorld world;
    world.openWith(R"({"msg": "ok", "frames": [{"id": 3, "name": "F3"}], "testButtons": []})");
    // There is no power button at all here, so callers of powerButton() must allow for null.
    EXPECT_EQ(world.tester->powerButton(), nullptr);
    test::expectComesToShow(world.tester, QStringLiteral("Power not found"));
}

TEST(IrBrandTester, EditingIsOpenUntilTheFramesAccessTimePasses) {
    TesterWorld world;
    // The times are built around the application's own clock, not the system's, so the cases do
    // not depend on when the test runs.
    const std::int64_t now = world.app().clock().nowMs();
    // Qt::ISODate writes whole seconds, so up to a second is lost; the margin of one minute is far
    // larger than that.
    const auto iso = [](std::int64_t ms) {
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
            .toString(Qt::ISODate)
            .toStdString();
    };
    const struct {
        const char* what;
        Json until; // null: no key
        bool open;
    } cases[] = {
        {"one minute ahead", iso(now + 60'000), true},
        {"one minute ago", iso(now - 60'000), false},
        {"missing", Json(), false},
        {"not a time", "soon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json frame = {{"id", 5}, {"name", "F5"}};
        // A null case leaves the key out altogether, so the frame looks like one that never had an
        // access time.
        if (!c.until.is_null()) frame["edit_access_exp_at"] = c.until;
        // One world serves all four cases, so each opens a new dialog and closes it at the end
        // before the next begins.
        world.open();
        world.answer(
            kFrames,
            Json{{"msg", "ok"}, {"frames", Json::array({frame})}, {"testButtons", Json::array()}});
        EXPECT_EQ(world.tester->editingEnabled(), c.open);
        EXPECT_EQ(world.tester->editButton()->isEnabled(), c.open);
        EXPECT_EQ(world.tester->disabledAccessButton()->isEnabled(), c.open);
        // The two access buttons are opposites: access can be activated only while editing is
        // closed, and disabled only while it is open.
        EXPECT_EQ(world.tester->activeAccessButton()->isEnabled(), !c.open);
        world.over.route->reject();
        ASSERT_TRUE(world.over.closed());
    }
}

TEST(IrBrandTester, TheRoleDecidesWhatIsOffered) {
    const struct {
        const char* role;
        bool edit;
        bool adminControls; // "Add", the access buttons and the rename long press
    } cases[] = {
        {"admin", true, true},
        {"employee", true, false},
        {"user", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        TesterWorld world(c.role);
        world.openWith(kThreeFrames);
        EXPECT_EQ(world.tester->editButton() != nullptr, c.edit);
        EXPECT_EQ(world.tester->addButton() != nullptr, c.adminControls);
        EXPECT_EQ(world.tester->activeAccessButton() != nullptr, c.adminControls);
        EXPECT_EQ(world.tester->disabledAccessButton() != nullptr, c.adminControls);
        // The rename gesture leaves nothing to see on the button, so its presence is judged by a
        // LongPress among the button's children.
        const auto children = world.tester->frameButton()->findChildren<QObject*>();
        EXPECT_EQ(std::any_of(children.begin(), children.end(),
                              [](QObject* child) { return dynamic_cast<LongPress*>(child); }),
                  c.adminControls);
    }
}

TEST(IrBrandTester, RenamingAFrameKeepsItSelectedAndTheCounter) {
    TesterWorld world;
    world.openWith(kThreeFrames);
    // Moves off the first frame, so that a selection kept after the reload differs from a fresh
    // start at frame 5.
    QTest::mouseClick(world.tester->notWorkedButton(), Qt::LeftButton);
    ASSERT_EQ(world.selectedId(), 8);

    RenameDialog* rename = nullptr;
    ASSERT_TRUE(test::holdUntil(world.tester->frameButton(), [&] {
        return (rename = test::waitForDialogWidget<RenameDialog>(&world.over.window)) != nullptr;
    }));
    EXPECT_EQ(rename->field()->text(), QStringLiteral("F8"));
    rename->field()->setText(QStringLiteral("F8 new"));
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.server().waiting.empty(); }));
    const auto sent = world.answer("/api/remotes/setFrame", Json("ok"));
    // The brand's id comes first and the frame's second: 40 from the brand, 8 from the selected
    // frame.
    EXPECT_EQ(sent.urlParam, "40/8");
    EXPECT_EQ(sent.query, (ServerGateway::Query{{"name", "F8 new"}}));

    // The rename makes the dialog load the frames again. The selection is found by id in the new
    // list, so the new name shows on the button.
    world.answer(kFrames, parseJson(R"({"msg": "ok",
        "frames": [{"id": 5, "name": "F5"}, {"id": 3, "name": "F3"}, {"id": 8, "name": "F8 new"}],
        "testButtons": []})"));
    EXPECT_EQ(world.selectedId(), 8);
    EXPECT_EQ(world.tester->frameButton()->text(), QStringLiteral("F8 new"));
    // The counter neither starts again at 1 nor jumps to 3, the position of frame 8 in the list.
    EXPECT_EQ(world.counter(), QStringLiteral("2 از 3"));
}

TEST(IrBrandTester, PickingAFrameSetsItsPositionAsTheNumber) {
    TesterWorld world("user");
    world.openWith(kThreeFrames);
    QTest::mouseClick(world.tester->frameButton(), Qt::LeftButton);
    auto* picker = test::waitForDialogWidget<PickerList>(&world.over.window);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->entries().size(), 3u);
    // The second entry is frame 3, which the "not worked" button skips from frame 5; picking
    // reaches it directly.
    QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.selectedId() == 3; }));
    EXPECT_EQ(world.counter(), QStringLiteral("2 از 3"));
}

TEST(IrBrandTester, WorkedLoadsTheButtonsClosesAndHandsTheFrameOn) {
    TesterWorld world("user");
    world.openWith(kThreeFrames);
    QTest::mouseClick(world.tester->workedButton(), Qt::LeftButton);
    EXPECT_TRUE(world.tester->loading());
    // The buttons are loaded while the dialog is still open; it closes on the reply and the
    // callback follows, so the wait below is needed.
    const auto request = world.answer(
        kButtons, TesterWorld::ok("buttons", R"([{"id": 1, "name": "Power", "data": "1, 2"}])"));
    EXPECT_EQ(request.query, (ServerGateway::Query{{"frame_id", "5"}}));
    ASSERT_TRUE(world.over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return world.worked.size() == 1; }));
    EXPECT_TRUE(world.worked[0].closedFirst);
    EXPECT_EQ(world.worked[0].frame["id"], 5);
    ASSERT_EQ(world.worked[0].buttons.size(), 1u);
    EXPECT_EQ(world.worked[0].buttons[0]["name"], "Power");
    // The flag follows the brand, here the default one with device_id 9, and not the buttons that
    // were loaded.
    EXPECT_TRUE(world.worked[0].isAC);
}

TEST(IrBrandTester, AFailedOrRefusedReplyLeavesWhatWasShown) {
    // The two failures differ: without a reply the dialog keeps loading, while a reply that is not
    // "ok" ends the loading with an empty brand's message.
    const struct {
        const char* what;
        std::optional<Json> framesReply;
        bool loading;
    } cases[] = {
        {"no reply: still loading", std::nullopt, true},
        {"refused: nothing defined yet", Json{{"msg", "error"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TesterWorld world;
        world.open();
        world.answer(kFrames, c.framesReply);
        EXPECT_EQ(world.tester->loading(), c.loading);
        if (!c.loading)
            test::expectComesToShow(world.tester,
                                    QStringLiteral("Remote not defined for this brand"));
    }

    // The second request can fail too: the dialog then stays open and loading, and the callback
    // gets nothing.
    TesterWorld world("user");
    world.openWith(kThreeFrames);
    QTest::mouseClick(world.tester->workedButton(), Qt::LeftButton);
    world.answer(kButtons, std::nullopt);
    EXPECT_TRUE(world.tester->loading()) << "a failed request goes no further";
    EXPECT_TRUE(world.over.routeShowing());
    EXPECT_TRUE(world.worked.empty());
}

} // namespace
} // namespace halvoro

namespace halvoro {
namespace {

TEST(IrBrandTester, AReplyAfterTheDialogClosedIsDropped) {
    TesterWorld world;
    world.open();
    world.over.route->reject();
    ASSERT_TRUE(world.over.closed());
    // The request outlives the dialog that made it, so its reply arrives with no dialog to show
    // it. The check rests on `worked`, since `tester` may no longer point to a live dialog.
    ASSERT_TRUE(test::waitUntil([&] { return world.server().waiting.size() == 1; }));
    world.answer(kFrames, parseJson(kThreeFrames));
    EXPECT_TRUE(world.worked.empty());
}

} // namespace
} // namespace halvoro
