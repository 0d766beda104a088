// The key learning dialog: when it takes a capture, what a capture gives the key and the remote,
// the warning for a capture of the other format, Cancel, Delete code, Test code, learning again,
// the frequency choice, and leaving learn mode however the dialog goes.
#include "RemoteControlWorld.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/remote/URRemoteButtonEditDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteControlWorld;

// The one refused row of the capture table expects this text under the title "Warning". The two
// literals join into one string, so the space that ends the first belongs to the expected text.
constexpr char kFormatWarning[] = "The information format of the pressed button does not match "
                                  "with the rest of the remote buttons";

// The learning dialog of `key` of the TV remote over a window, as the board has confirmed
// learn mode.
struct OpenedLearning {
    // Both members are references, so the world and the key have to outlive this struct. The tests
    // declare the world first, which destroys it last.
    RemoteControlWorld& world;
    URKey& key;
    test::DialogOverWindow over{{1280, 800}};
    URRemoteButtonEditDialog* dialog = nullptr;
    // A count rather than a flag, so that a second call of the dialog's callback would show. The
    // callback captures `this`, which is why the struct has to stay where it was built while the
    // dialog exists.
    int closed = 0;
    // Raised before each use: the first capture carries 1, the next 2, so two captures with the
    // same code still differ. A new OpenedLearning starts again from 1.
    std::int64_t capturedId = 0;

    OpenedLearning(RemoteControlWorld& w, URKey& k) : world(w), key(k) {
        // The order matters: the dialog is opened, then awaited, and only then is its route looked
        // up. When the wait finds nothing `dialog` stays null, so each test asserts it before
        // going on.
        openDialog(&over.window,
                   new URRemoteButtonEditDialog(world.screens, world.item(), world.tv, key,
                                                [this] { ++closed; }),
                   world.colors);
        dialog = test::waitForDialogWidget<URRemoteButtonEditDialog>(&over.window);
        over.route = DialogRoute::topmostOver(&over.window);
        // Whatever opening the dialog sent is dropped here, so the first `learnsSent()` of a test
        // reports what the test's own steps caused. A key without code is already waiting at this
        // point.
        world.app().sent.clear();
    }
    // The board reports a complete capture of `code` with the format information `info`.
    void capture(std::vector<std::int64_t> code, Json info = Json::object()) {
        // `info` is taken by value, so the id and the code are added to a copy and a table row can
        // be passed in without being changed. Leaving `info` out gives a capture that names
        // neither frequency nor format.
        info["capturedId"] = ++capturedId;
        info["data"] = std::move(code);
        world.item()->onUpdateItem({{"id", RemoteControlWorld::irItem()},
                                    {"com", 2},
                                    {"done", 1},
                                    {"data", std::move(info)}});
    }
    // The reply enters through the item like a capture does, not through the dialog, so it also
    // shows whether the dialog still listens. `enable` false is the board answering that it is not
    // in learn mode.
    void learnReply(bool enable) {
        world.item()->onUpdateItem(
            {{"id", RemoteControlWorld::irItem()}, {"com", 4}, {"enable", enable}});
    }
    // The learn telegrams sent since the last look, as their "enable" and "deepLearn".
    std::vector<std::pair<bool, bool>> learnsSent() {
        // A packet without "com" reads as -1 and is skipped, and a missing flag reads as false. A
        // test that wants to see "deepLearn" arrive therefore sets it to true on the remote first.
        std::vector<std::pair<bool, bool>> learns;
        for (const Json& packet : world.app().sent.packets())
            if (packet.value("com", -1) == 4)
                learns.emplace_back(packet.value("enable", false),
                                    packet.value("deepLearn", false));
        // This drops telegrams of every kind, not just the learn ones. A test that also checks a
        // sent code has to read the packets before calling this.
        world.app().sent.clear();
        return learns;
    }
    // `isVisibleTo` asks whether the widget would show if the dialog did, so the answer depends on
    // the dialog's own choice of controls and not on whether the window is really on the screen.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(dialog); }
};

using KeyLearns = std::vector<std::pair<bool, bool>>;

TEST(KeyLearning, AKeyWithCodeShowsItsStateAndTakesACaptureOnlyOnceTheBoardConfirmsLearning) {
    RemoteControlWorld world;
    world.tv->deepLearn = true;
    URKey& power = world.key(0, 0);
    OpenedLearning opened(world, power);
    ASSERT_TRUE(opened.dialog);
    auto* frame = test::waitForDialogWidget<BaseDialogStructure>(&opened.over.window);
    EXPECT_EQ(frame->header()->title()->text(), QStringLiteral("Edit Button Command"));
    EXPECT_EQ(QSizeF(frame->size()), QSizeF(300, 400));
    // The 300 by 400 frame is limited by the window in each direction: in 250 by 350 both sides
    // shrink to the window's.
    EXPECT_EQ(opened.dialog->dialogSize({250, 350}), QSizeF(250, 350));
    EXPECT_FALSE(opened.dialog->learning());
    EXPECT_EQ(opened.dialog->status()->text(), QStringLiteral("Code defined"));
    EXPECT_TRUE(opened.shown(opened.dialog->testButton()));
    EXPECT_EQ(opened.dialog->learnButton()->text(), QStringLiteral("Learn again"));
    EXPECT_TRUE(opened.shown(opened.dialog->deleteButton()));
    EXPECT_FALSE(opened.shown(opened.dialog->frequencyChoice(0)));

    // No learning was asked for, since a key that has a code opens with its state and not with the
    // prompt. The capture must leave the code as it was.
    opened.capture({1, 2, 3});
    EXPECT_EQ(power.data, (std::vector<std::int64_t>{100, 200})) << "not waiting for a code";

    QTest::mouseClick(opened.dialog->testButton(), Qt::LeftButton);
    const auto packets = world.app().sent.packets();
    // Exactly one packet also means that testing the code starts no learning.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]["com"], 3);
    EXPECT_EQ(packets[0]["data"], Json::array({100, 200}));
    world.app().sent.clear();

    QTest::mouseClick(opened.dialog->learnButton(), Qt::LeftButton);
    EXPECT_EQ(opened.learnsSent(), (KeyLearns{{true, true}})) << "the remote's deep learning";
    // Pressing Learn only asks. A reply with `enable` false leaves the request open: the later
    // reply with true starts the waiting without a second press.
    opened.learnReply(false);
    EXPECT_FALSE(opened.dialog->learning()) << "the board did not confirm";
    opened.capture({1, 2, 3});
    EXPECT_EQ(power.data, (std::vector<std::int64_t>{100, 200}));
    opened.learnReply(true);
    EXPECT_TRUE(opened.dialog->learning());
    EXPECT_TRUE(opened.shown(opened.dialog->prompt()));
    EXPECT_EQ(opened.dialog->prompt()->text(), QStringLiteral("press remote key"));
    EXPECT_FALSE(opened.shown(opened.dialog->learnButton()));

    opened.capture({4, 5});
    EXPECT_EQ(power.data, (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(power.v, 3) << "one higher than 2";
    EXPECT_FALSE(opened.dialog->learning());
    EXPECT_EQ(opened.dialog->status()->text(), QStringLiteral("Code defined"));
    // The capture before ended the waiting, so this one is ignored; had it been taken, `v` would
    // be 4.
    opened.capture({6});
    EXPECT_EQ(power.v, 3) << "one capture per learning";
}

TEST(KeyLearning, ACaptureGivesTheRemoteItsFrequencyAndFormatOrIsRefusedOrDropped) {
    // With `stored` the key takes the code and the waiting ends. With `refused` the warning
    // appears and the key stays empty, though the remote has taken the frequency. With `dropped`
    // neither key nor remote changes and the format warning stays away.
    enum Outcome { stored, refused, dropped };
    const struct {
        const char* what;
        bool raw;
        bool fixed;
        Json info;
        Outcome outcome;
        // A capture without frequency gives 38000. The dropped rows expect 0, the value before the
        // capture: in "a mistyped format" the 433 is readable, yet it must not be kept because
        // "bits" is not.
        std::int64_t freq;
        bool rawAfter;
        // The first capture that names a format fixes it for the remote. "no frequency" names
        // none, so that remote stays open to either format.
        bool fixedAfter;
        // Filled from decoded captures only: the raw rows send 16 bits and still expect 0, and the
        // header {1, 2} of one of them is not kept either.
        std::int64_t bits;
        std::vector<std::int64_t> header;
        // It follows the footer itself and not the flag sent with it: {560} gives true, while "a
        // decoded code without footer" sends "hasFooter" true without a list and expects false.
        bool hasFooter;
    } cases[] = {
        {"no frequency", false, false, Json::object(), stored, 38000, false, false, 0, {}, false},
        {"the first format fixes the remote's",
         false,
         false,
         {{"freq", 36000},
          {"isRaw", false},
          {"bits", 32},
          {"header", {9000, 4500}},
          {"footer", {560}},
          {"hasFooter", true}},
         stored,
         36000,
         false,
         true,
         32,
         {9000, 4500},
         true},
        {"a decoded code without footer",
         false,
         true,
         {{"freq", 38000}, {"isRaw", false}, {"bits", 16}, {"hasFooter", true}},
         stored,
         38000,
         false,
         true,
         16,
         {},
         false},
        {"a raw remote keeps its frame",
         true,
         true,
         {{"freq", 38000}, {"isRaw", true}, {"bits", 16}, {"header", {1, 2}}},
         stored,
         38000,
         true,
         true,
         0,
         {},
         false},
        {"a raw capture fixes a remote raw",
         false,
         false,
         {{"freq", 433}, {"isRaw", true}, {"bits", 16}},
         stored,
         433,
         true,
         true,
         0,
         {},
         false},
        {"the other format",
         true,
         true,
         {{"freq", 40000}, {"isRaw", false}},
         refused,
         40000,
         true,
         true,
         0,
         {},
         false},
        {"a mistyped frequency",
         false,
         false,
         {{"freq", "fast"}},
         dropped,
         0,
         false,
         false,
         0,
         {},
         false},
        {"a mistyped format",
         false,
         false,
         {{"freq", 433}, {"bits", "many"}},
         dropped,
         0,
         false,
         false,
         0,
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteControlWorld world;
        CapturedSnackbars snackbars(world.app().app.snackbar());
        world.tv->isRaw = c.raw;
        world.tv->rawFormatFixed = c.fixed;
        URKey& volumeDown = world.key(0, 1, 1);
        OpenedLearning opened(world, volumeDown);
        ASSERT_TRUE(opened.dialog);
        EXPECT_TRUE(opened.dialog->learning()) << "a key without code waits at once";
        opened.capture({7, 8, 9}, c.info);
        EXPECT_EQ(volumeDown.data.empty(), c.outcome != stored);
        EXPECT_EQ(volumeDown.v, c.outcome == stored ? 1 : 0);
        EXPECT_EQ(opened.dialog->learning(), c.outcome != stored) << "keeps waiting";
        EXPECT_EQ(world.tv->freq, c.freq);
        EXPECT_EQ(world.tv->isRaw, c.rawAfter);
        EXPECT_EQ(world.tv->rawFormatFixed, c.fixedAfter);
        EXPECT_EQ(world.tv->bits, c.bits);
        EXPECT_EQ(world.tv->header, c.header);
        EXPECT_EQ(world.tv->hasFooter, c.hasFooter);
        // The remote's resulting frequency decides, not the one in the capture: "a mistyped
        // format" sends 433, but the remote stays at 0 and no choice is offered.
        EXPECT_EQ(opened.dialog->showsFrequencyChoice(), c.freq == 433);
        const std::vector<std::pair<std::string, std::string>> warning = {
            {"Warning", kFormatWarning}};
        // The refused row needs exactly this one snackbar. For the other rows the line only says
        // that the list is not that single warning.
        EXPECT_EQ(snackbars.shown == warning, c.outcome == refused);
        // A stored row has stopped waiting and would ignore another capture. The rest go on, to
        // show that a refused or unreadable capture does not end the learning.
        if (c.outcome == stored) continue;
        // A capture of the remote's own format is still taken.
        opened.capture({1}, {{"isRaw", c.raw}});
        EXPECT_EQ(volumeDown.data, std::vector<std::int64_t>{1});
    }
}

TEST(KeyLearning, CancelStopsWaitingHereOnlyAndDeleteCodeEmptiesTheKey) {
    RemoteControlWorld world;
    URKey& volumeDown = world.key(0, 1, 1);
    OpenedLearning opened(world, volumeDown);
    ASSERT_TRUE(opened.dialog);
    EXPECT_TRUE(opened.shown(opened.dialog->cancelButton()));
    QTest::mouseClick(opened.dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(opened.dialog->learning());
    EXPECT_TRUE(opened.learnsSent().empty()) << "the board stays in learn mode";
    EXPECT_EQ(opened.dialog->status()->text(), QStringLiteral("Code not defined"));
    EXPECT_EQ(opened.dialog->learnButton()->text(), QStringLiteral("Learn"));
    EXPECT_FALSE(opened.shown(opened.dialog->testButton()));
    EXPECT_FALSE(opened.shown(opened.dialog->deleteButton()));
    opened.capture({1, 2});
    EXPECT_TRUE(volumeDown.data.empty()) << "captures after Cancel are ignored";

    // The second dialog has a window of its own and opens while the first is still there, over the
    // same world. Power starts with a code and `v` 2; deleting the code leaves `v` alone.
    URKey& power = world.key(0, 0);
    OpenedLearning learned(world, power);
    ASSERT_TRUE(learned.dialog);
    QTest::mouseClick(learned.dialog->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(power.data.empty());
    EXPECT_EQ(power.v, 2);
    EXPECT_EQ(learned.dialog->status()->text(), QStringLiteral("Code not defined"));
    EXPECT_EQ(learned.dialog->learnButton()->text(), QStringLiteral("Learn"));
    EXPECT_FALSE(learned.shown(learned.dialog->testButton()));
    EXPECT_FALSE(learned.shown(learned.dialog->deleteButton()));
}

TEST(KeyLearning, ACaptureAt433OffersTheCarrierForTheRestOfTheDialog) {
    RemoteControlWorld world;
    world.tv->type = RemoteType::RF;
    URKey& volumeDown = world.key(0, 1, 1);
    OpenedLearning opened(world, volumeDown);
    ASSERT_TRUE(opened.dialog);
    opened.capture({1, 2}, {{"freq", 433}});
    ASSERT_TRUE(opened.dialog->showsFrequencyChoice());
    QRadioButton* at433 = opened.dialog->frequencyChoice(0);
    // The index of the choice is the value it writes to the remote's `opt`: 0 for 433, 1 for
    // 433.92.
    QRadioButton* at43392 = opened.dialog->frequencyChoice(1);
    EXPECT_TRUE(opened.shown(at433));
    EXPECT_EQ(at433->text(), QString::fromUtf8("فرکانس 433")) << "Persian in every language";
    EXPECT_EQ(at43392->text(), QString::fromUtf8("فرکانس 433.92"));
    EXPECT_TRUE(at433->isChecked());
    QTest::mouseClick(at43392, Qt::LeftButton);
    EXPECT_EQ(world.tv->opt, 1);
    EXPECT_TRUE(at43392->isChecked());
    QTest::mouseClick(at433, Qt::LeftButton);
    EXPECT_EQ(world.tv->opt, 0);

    QTest::mouseClick(opened.dialog->learnButton(), Qt::LeftButton);
    EXPECT_EQ(opened.learnsSent(), (KeyLearns{{true, false}}));
    opened.learnReply(true);
    // This capture names no frequency, so the remote goes from 433 back to 38000. The choice must
    // stay all the same: once offered, it no longer follows the remote's frequency.
    opened.capture({3, 4});
    EXPECT_EQ(world.tv->freq, 38000);
    EXPECT_TRUE(opened.dialog->showsFrequencyChoice()) << "it stays";
    EXPECT_TRUE(opened.shown(at433));
}

TEST(KeyLearning, TheBoardLeavesLearnModeAndTheOwnerHearsOfItHoweverTheDialogGoes) {
    enum How { closeButton, tapBeside, escape };
    for (const How how : {closeButton, tapBeside, escape}) {
        SCOPED_TRACE(how);
        RemoteControlWorld world;
        world.tv->deepLearn = true;
        URKey& volumeDown = world.key(0, 1, 1);
        OpenedLearning opened(world, volumeDown);
        ASSERT_TRUE(opened.dialog);
        // The capture ends the waiting before the dialog closes, so the test shows that the board
        // is told to leave learn mode even when nothing is being learned any more.
        opened.capture({5, 6});
        DialogRoute* route = opened.over.route;
        auto* frame = dynamic_cast<BaseDialogStructure*>(route->content());
        ASSERT_TRUE(frame);
        switch (how) {
        case closeButton:
            QTest::mouseClick(frame->header()->closeButton(), Qt::LeftButton);
            break;
        case tapBeside:
            // The point lies in the corner of the 1280 by 800 window, away from the 300 by 400
            // frame, so the route itself gets the click.
            QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        case escape:
            QTest::keyClick(route, Qt::Key_Escape);
            break;
        }
        ASSERT_TRUE(opened.over.closed());
        EXPECT_EQ(opened.learnsSent(), (KeyLearns{{false, true}}));
        EXPECT_EQ(opened.closed, 1);
        EXPECT_EQ(volumeDown.data, (std::vector<std::int64_t>{5, 6}));
        // The item outlives the dialog and still gets replies. A receiver left behind would take
        // this capture, as the reply before it confirms learn mode again.
        opened.learnReply(true);
        opened.capture({7});
        EXPECT_EQ(volumeDown.data, (std::vector<std::int64_t>{5, 6})) << "no receiver left";
    }
}

} // namespace
} // namespace halvoro
