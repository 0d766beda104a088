// The remote key condition dialog, which learns a key from the building's universal remotes, and
// the remote action dialog, which picks a learned key of a virtual remote for a short or a long
// press: what each writes into the record, which learn telegrams leave, and when done shows.
#include "../../uikit/ScreenshotGallery.h"
#include "MusicRemoteWorlds.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "ui/scenario/program/actions/RemoteThenDialog.h"
#include "ui/scenario/program/conditions/RemoteConditionDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::irItem;
using test::rfItem;

// The learn telegrams sent since the last look, as (item, enable, code).
std::vector<std::tuple<std::int64_t, bool, std::int64_t>> learnSent(test::ProgramWorld& world) {
    std::vector<std::tuple<std::int64_t, bool, std::int64_t>> learns;
    // A learn telegram is recognised by com 4 together with an "enable" field; other packets are
    // passed over.
    for (const Json& packet : world.app().sent.packets())
        if (packet.value("com", 0) == 4 && packet.contains("enable")) {
            EXPECT_EQ(packet.value("type", 0), 3) << "IR and RF codes alike";
            // The default is true, so a telegram that lacks the field fails here. In the same way
            // a missing code is recorded as -1 below and cannot pass for the expected 0.
            EXPECT_EQ(packet.value("deepLearn", true), false);
            learns.emplace_back(packet.value("id", 0), packet.value("enable", false),
                                packet.value("code", -1));
        }
    // Drops everything sent so far, other packets included. Tests therefore also call this
    // function just to discard telegrams they do not want to count in the next step.
    world.app().sent.clear();
    return learns;
}

// The remote item `itemId` reports a complete capture of `code`.
void captureOnRemote(test::ProgramWorld& world, std::int64_t itemId, std::vector<std::int64_t> code,
                     std::int64_t capturedId) {
    // Feeds the report straight into the item, as if it had arrived from the board. The result of
    // the lookup is used unchecked, so `itemId` must be a universal remote of this building.
    findUniversalRemote(world.building(), itemId)
        ->onUpdateItem({{"com", 2},
                        {"done", 1},
                        {"data", {{"capturedId", capturedId}, {"data", std::move(code)}}}});
}

// The content of the topmost dialog over `window` once it is a `T`; null when none comes.
template <typename T> T* remoteTopmost(QWidget* window) {
    T* found = nullptr;
    // Each poll overwrites `found`, so a dialog of another type on top leaves it null, and so does
    // a wait that runs out.
    test::waitUntil([&] {
        DialogRoute* top = DialogRoute::topmostOver(window);
        found = top ? qobject_cast<T*>(top->content()) : nullptr;
        return found != nullptr;
    });
    return found;
}

using Learns = std::vector<std::tuple<std::int64_t, bool, std::int64_t>>;

// Follows one dialog through capture, removal, a second capture and confirmation, and compares the
// learn telegrams after each step.
TEST(RemoteConditionDialog, ListensOnEveryRemoteUntilOneCapturesAndRemoveCodeListensAgain) {
    test::EntryDialogWorld world;
    // Packets sent while the world was set up must not count as telegrams of the dialog.
    world.app().sent.clear();
    // Declared before `opened`, so it is destroyed after it and outlives the dialog that writes
    // into it.
    RemoteCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<RemoteConditionDialog>(record, true);
    ASSERT_TRUE(dialog);
    // Opening with an empty record starts learning on both remotes, RF first, with code 0.
    EXPECT_EQ(learnSent(world), (Learns{{rfItem(), true, 0}, {irItem(), true, 0}}));
    EXPECT_EQ(dialog->prompt()->text(), QStringLiteral("press remote key"));
    EXPECT_TRUE(dialog->progress()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->removeButton()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->doneButton()->isHidden()) << "Ok is always offered";

    captureOnRemote(world, irItem(), {900, 450, 56}, 1);
    EXPECT_EQ(record.data, (std::vector<std::int64_t>{900, 450, 56}));
    EXPECT_EQ(dialog->prompt()->text(), QStringLiteral("remote code received"));
    EXPECT_FALSE(dialog->progress()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->removeButton()->isVisibleTo(dialog));
    // Only the remote that captured is stopped, and its telegram carries the first number of the
    // captured code, 900.
    EXPECT_EQ(learnSent(world), (Learns{{irItem(), false, 900}})) << "the other keeps listening";

    QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(record.data.empty());
    EXPECT_EQ(dialog->prompt()->text(), QStringLiteral("press remote key"));
    // Both remotes are told to listen again, also the RF one, which had not been stopped.
    EXPECT_EQ(learnSent(world), (Learns{{rfItem(), true, 0}, {irItem(), true, 0}}));

    captureOnRemote(world, rfItem(), {7, 8}, 2);
    // Discards the telegram that follows the capture, so the last check sees only what confirming
    // sends.
    learnSent(world);
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.data, (std::vector<std::int64_t>{7, 8}));
    // Confirming stops both remotes with code 0, although the capture was made on one of them.
    EXPECT_EQ(learnSent(world), (Learns{{rfItem(), false, 0}, {irItem(), false, 0}}))
        << "no remote is left listening";
}

// Starts from a record that already has a code, so nothing is learned until Remove code is
// clicked. After that the dialog is closed without confirming.
TEST(RemoteConditionDialog, ARecordWithACodeSendsNoLearnAndTheCloseButtonStopsEveryRemote) {
    test::EntryDialogWorld world;
    world.app().sent.clear();
    RemoteCondition record;
    record.data = {1, 2, 3};
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<RemoteConditionDialog>(record, true);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(learnSent(world).empty());
    EXPECT_EQ(dialog->prompt()->text(), QStringLiteral("remote code received"));
    // The dialog reacts to reports even though it has sent no learn telegram itself.
    captureOnRemote(world, rfItem(), {4, 5}, 1);
    EXPECT_EQ(record.data, (std::vector<std::int64_t>{4, 5})) << "a capture still replaces it";
    learnSent(world);
    QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
    // Remove code made the remotes listen again; those telegrams are dropped so that only the ones
    // from closing remain.
    learnSent(world);
    ASSERT_TRUE(opened.closedByFrame(dialog));
    EXPECT_EQ(learnSent(world), (Learns{{rfItem(), false, 0}, {irItem(), false, 0}}));
    EXPECT_TRUE(record.data.empty()) << "Remove code stays";
    captureOnRemote(world, irItem(), {9}, 2);
    EXPECT_TRUE(record.data.empty()) << "a capture after closing leaves the record alone";
}

using test::RemotesWorld;

// The title tells the two pages apart: the general text on the grid of remotes, the remote's own
// name on its page of keys.
QString remoteDialogTitle(const EntryDialog& dialog) {
    return dialog.header()->title()->text();
}

// Walks from the grid to the keys of one remote, chooses a key with a long and then a short press,
// tries a key without a code, and finally clears the choice.
TEST(RemoteThenDialog, AKeyTappedOrHeldBecomesTheActionsTelegramForItsRemotesItem) {
    RemotesWorld world;
    ThenRemote record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<RemoteThenDialog>(record);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(remoteDialogTitle(*dialog), QStringLiteral("Remote code execution"));
    ASSERT_EQ(dialog->tiles().size(), 1u) << "no air conditioner, no remote without its item";
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    EXPECT_FALSE(dialog->backButton()->isVisibleTo(dialog));
    QTest::mouseClick(dialog->tiles().at(0), Qt::LeftButton);
    EXPECT_EQ(remoteDialogTitle(*dialog), QStringLiteral("TV"));
    EXPECT_TRUE(dialog->backButton()->isVisibleTo(dialog));
    // The Power group's key, then the Volume group's plus and minus.
    ASSERT_EQ(dialog->keys().size(), 3u);
    // Pairs of a key's place in keys() and its position within its group. The position starts
    // again at 0 in each group, so keys 0 and 1 both have 0 and key 2 has 1.
    for (const auto& [index, position] : {std::pair{0, 0}, {1, 0}, {2, 1}})
        EXPECT_EQ(dialog->keys().at(std::size_t(index))->property("keyPosition"), position);

    // A long press, then a short one: the action keeps the last.
    QTest::mousePress(dialog->keys().at(1), Qt::LeftButton);
    // The command is written while the button is still down; waiting for it before the release is
    // what makes this a long press.
    ASSERT_TRUE(test::waitUntil([&] { return record.command.has_value(); }));
    QTest::mouseRelease(dialog->keys().at(1), Qt::LeftButton);
    // A long press is stored as a duration of 3000; the short press below gives 500.
    EXPECT_EQ((*record.command->command)["duration"], 3000);
    EXPECT_EQ(test::withoutMarks(dialog->footer()->text()),
              QStringLiteral("VolumeUp selected in long press mode"));
    QTest::mouseClick(dialog->keys().at(0), Qt::LeftButton);
    EXPECT_EQ(test::withoutMarks(dialog->footer()->text()),
              QStringLiteral("Power selected in short press mode"));
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    EXPECT_TRUE(dialog->binButton()->isVisibleTo(dialog));
    // The whole telegram is compared, so nothing of the long press may remain. The same value is
    // used twice more as proof that the refused key changes nothing.
    const Json telegram = {{"id", irItem()},
                           {"com", 5},
                           {"ac", false},
                           {"keyId", world.power().id},
                           {"v", 2},
                           {"remoteId", world.tv.id},
                           {"duration", 500},
                           {"type", 1},
                           {"data", {100, 200}}};
    EXPECT_EQ(record.command->toJson(), telegram);
    const auto& queue = findUniversalRemote(world.building(), irItem())->sendQueue;
    // Asserted first, because back() must not be called on an empty queue.
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back()["keyId"], world.power().id) << "kept for the board's code requests";
    EXPECT_EQ(record.remoteName, "TV");
    EXPECT_EQ(record.remoteButtonName, "Power");

    // A key without a code is refused.
    QTest::mouseClick(dialog->keys().at(2), Qt::LeftButton);
    auto* warning = remoteTopmost<DetailsDialog>(&opened.over.window);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->header()->title()->text(), QStringLiteral("Warning"));
    test::expectShows(warning, QString::fromUtf8("دکمه انتخاب شده کد ندارد"));
    EXPECT_EQ(record.command->toJson(), telegram);
    // The warning lies over the dialog and is closed before the test goes on with the buttons
    // beneath it.
    DialogRoute::closeEnclosing(warning);

    // Back to the grid keeps the key; the bin clears it and keeps the names.
    QTest::mouseClick(dialog->backButton(), Qt::LeftButton);
    EXPECT_EQ(remoteDialogTitle(*dialog), QStringLiteral("Remote code execution"));
    EXPECT_TRUE(record.command.has_value());
    QTest::mouseClick(dialog->binButton(), Qt::LeftButton);
    EXPECT_FALSE(record.command.has_value());
    EXPECT_EQ(record.remoteButtonName, "Power");
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    EXPECT_FALSE(dialog->footer()->isVisibleTo(dialog));
    // Every change so far went straight into the record without done being pressed, so nothing has
    // been handed over.
    EXPECT_EQ(opened.handed, 0);
}

// Both cases store the same key and differ only in the remote's id. A known id opens that remote's
// keys, an unknown one opens the grid, and in both the stored key is shown and survives
// confirming.
TEST(RemoteThenDialog, AStoredActionOpensOnItsRemoteOnlyWhileTheBuildingHasIt) {
    RemotesWorld world;
    const struct {
        std::string remoteId;
        const char* title;
    } cases[] = {{world.tv.id, "TV"}, {"9999999", "Remote code execution"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ThenRemote record;
        // A copy, so giving it an unknown id does not touch the remote in the building.
        URRemote tv = world.tv;
        tv.id = c.remoteId;
        // The last argument chooses the long press, as the footer text below confirms.
        record.chooseKey(tv, world.power(), true);
        test::OpenedEntry opened(world);
        auto* dialog = opened.action<RemoteThenDialog>(record);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(remoteDialogTitle(*dialog), QString::fromUtf8(c.title));
        EXPECT_EQ(test::withoutMarks(dialog->footer()->text()),
                  QStringLiteral("Power selected in long press mode"));
        ASSERT_TRUE(opened.confirmed(dialog));
        EXPECT_EQ((*record.command->command)["remoteId"], c.remoteId) << "the old key stays";
    }
}

// Finds the number of columns from the tiles' positions: the tile whose index equals that number
// must be the first one on the second row.
TEST(RemoteThenDialog, TheGridHasFourColumnsFrom450WideAndTwoBelow) {
    const struct {
        QSize window;
        int columns;
    } cases[] = {{{1280, 800}, 4}, {{480, 800}, 2}};
    for (const auto& c : cases) {
        RemotesWorld world;
        // Each round writes the remotes out as JSON, appends one and loads the list again. With
        // the remote already there this makes five tiles, enough to start a second row of four
        // columns.
        for (int copy = 0; copy < 4; ++copy) {
            URRemote more(0, irItem(), "More", test::BuildingWorld::kHall);
            Json list = world.building().remotes.list()->toJson();
            list.push_back(more.toJson());
            world.building().remotes.take(RemoteList::fromJson(list), 1);
        }
        ThenRemote record;
        test::OpenedEntry opened(world, c.window);
        auto* dialog = opened.action<RemoteThenDialog>(record);
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->tiles().size(), 5u);
        // Waits because the tiles get their places only once the layout has run. With 4 columns
        // tile 4 must lie lower than tile 0, with 2 columns tile 2.
        ASSERT_TRUE(test::waitUntil([&] {
            return dialog->tiles().at(std::size_t(c.columns))->y() > dialog->tiles().at(0)->y();
        })) << c.columns;
        // The tile just before it must still be on the first row; together the two checks allow
        // exactly one number of columns.
        EXPECT_EQ(dialog->tiles().at(std::size_t(c.columns) - 1)->y(), dialog->tiles().at(0)->y());
        EXPECT_TRUE(test::waitUntil([&] {
            return dialog->tiles().at(0)->width() == dialog->tiles().at(0)->height();
        })) << "square";
    }
}

} // namespace
} // namespace halvoro
