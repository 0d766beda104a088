// The music and volume action dialog: the player list, the scene music dialog it opens on the
// chosen player, what that dialog's save puts into the action, and the 50 ms reopening of an
// action whose player is still in the building.
#include "MusicRemoteWorlds.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/model/scenario/program/actions/ThenMusic.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"
#include "ui/scenario/program/actions/MusicThenDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/DialogHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::MusicWorld;

// The scene music dialog over the window, once it shows; null when none comes.
ScenarioMusicPlayerDialog* playerDialog(test::OpenedEntry& opened) {
    // The captured pointer is set anew on every poll. While another dialog, or none, is on top the
    // cast gives null and the wait goes on.
    ScenarioMusicPlayerDialog* found = nullptr;
    test::waitUntil([&] {
        DialogRoute* top = DialogRoute::topmostOver(&opened.over.window);
        found = top ? qobject_cast<ScenarioMusicPlayerDialog*>(top->content()) : nullptr;
        return found != nullptr;
    });
    // When the wait runs out this is null, which is why each caller asserts the result before
    // using it.
    return found;
}

QStringList playerLabels(const MusicThenDialog& dialog) {
    QStringList labels;
    // The list hands out plain push buttons. The cast relies on every player row being a
    // TextRowButton, whose text sits in its own label.
    for (QPushButton* button : dialog.players())
        labels << static_cast<TextRowButton*>(button)->label()->text();
    return labels;
}

TEST(MusicThenDialog, ANewActionTakesThePlayerChosenAndTheMusicSavedForIt) {
    // A music action plays or stops; a volume action's music is only the sound, once saved.
    const struct {
        // `stateShown` is whether the play controls are offered, and `playState` is what the saved
        // music must hold after play was pressed.
        bool volume;
        bool stateShown;
        std::int64_t playState;
    } cases[] = {{false, true, ScenarioMusic::kPlay}, {true, false, ScenarioMusic::kVolumeOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume ? "volume" : "music");
        MusicWorld world;
        // Both kinds are held as a ThenMusic, so one body can run the same steps on the music
        // action and on the volume action derived from it.
        std::unique_ptr<ThenMusic> record =
            c.volume ? std::make_unique<ThenVolume>() : std::make_unique<ThenMusic>();
        // A leftover directory shows what the save replaces: in the volume case it has to be gone
        // at the end.
        record->music->dir = "/1/old";
        test::OpenedEntry opened(world);
        auto* dialog = opened.action<MusicThenDialog>(*record);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->doneButton()->isHidden()) << "the player dialog's save confirms";
        EXPECT_EQ(dialog->notice(), nullptr);
        EXPECT_EQ(playerLabels(*dialog),
                  QStringList({QStringLiteral("musicPlayer item"), QStringLiteral("Terrace")}));
        QTest::mouseClick(dialog->players().at(1), Qt::LeftButton);
        // The player dialog opens only after the list has closed, so looking for it earlier would
        // find the list on top.
        ASSERT_TRUE(opened.over.closed()) << "the list closes first";
        ScenarioMusicPlayerDialog* player = playerDialog(opened);
        ASSERT_TRUE(player);
        // The button's parent is asked because the whole group of play controls is shown or hidden
        // together.
        EXPECT_EQ(player->playButton()->parentWidget()->isVisibleTo(player), c.stateShown);
        // Choosing a player is not enough to hand the action back; that waits for the save.
        EXPECT_EQ(opened.handed, 0);
        // click() also works on a hidden button, so the volume case presses play too and must
        // still be saved as kVolumeOnly.
        player->playButton()->click();
        QTest::mouseClick(player->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
        EXPECT_EQ(record->music->id, MusicWorld::kTerrace) << "a fresh music for the player";
        EXPECT_EQ(record->music->playState, c.playState);
        // A volume action ends without a directory, a music action with one.
        EXPECT_EQ(record->music->dir.empty(), c.volume);
    }
}

TEST(MusicThenDialog, AnActionWhosePlayerStaysOpensItsOwnMusicAfter50Ms) {
    MusicWorld world;
    ThenVolume record;
    // The music is made from a player that is in the building, which is the condition for the
    // dialog to skip its list.
    record.music = std::make_shared<ScenarioMusic>(*std::dynamic_pointer_cast<MusicPlayer>(
        world.building().findItem(MusicWorld::hallPlayer())));
    // This second owner keeps the original music alive, so the comparison after the save can tell
    // editing in place from replacing it.
    const auto own = record.music;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<MusicThenDialog>(record);
    ASSERT_TRUE(dialog);
    // The test clock moves only when told to, so 49 and then 1 more hit the limit exactly without
    // real waiting.
    world.app().clock.advance(49);
    EXPECT_TRUE(opened.over.routeShowing()) << "not before 50 ms";
    world.app().clock.advance(1);
    ASSERT_TRUE(opened.over.closed());
    ScenarioMusicPlayerDialog* player = playerDialog(opened);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->playButton()->parentWidget()->isVisibleTo(player)) << "volume only";
    EXPECT_EQ(player->header()->title()->text(), QString::fromUtf8("تنظیم صدا"));
    // The master level: 0 to 60 in steps of 1; 60 is a master of 63.
    EXPECT_EQ(player->masterSlider()->minimum(), 0);
    EXPECT_EQ(player->masterSlider()->maximum(), 60);
    EXPECT_EQ(player->masterSlider()->singleStep(), 1);
    // The slider's top position is 60, yet the save below stores 63: the slider value and the
    // stored master are on different scales.
    player->masterSlider()->setValue(60);
    QTest::mouseClick(player->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    EXPECT_EQ(record.music, own) << "edited in place";
    EXPECT_EQ(record.music->playState, ScenarioMusic::kVolumeOnly);
    EXPECT_EQ(record.music->volume.master, 63);
}

TEST(MusicThenDialog, AnActionWhosePlayerLeftShowsTheListAndTakesAFreshMusic) {
    MusicWorld world;
    ThenMusic record;
    // No player of this world has the id 999, so the action counts as one whose player has left.
    record.music->id = 999;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<MusicThenDialog>(record);
    ASSERT_TRUE(dialog);
    // Twenty times the 50 ms delay: the list must still be there, since there is no player to
    // reopen.
    world.app().clock.advance(1000);
    EXPECT_TRUE(opened.over.routeShowing());
    ASSERT_EQ(dialog->players().size(), 2u);
    QTest::mouseClick(dialog->players().at(0), Qt::LeftButton);
    ScenarioMusicPlayerDialog* player = playerDialog(opened);
    ASSERT_TRUE(player);
    QTest::mouseClick(player->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    // The id is now the chosen player's, so the stale 999 is gone.
    EXPECT_EQ(record.music->id, MusicWorld::hallPlayer());
}

TEST(MusicThenDialog, ClosingThePlayerDialogUnsavedHandsNothingBack) {
    MusicWorld world;
    ThenMusic record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<MusicThenDialog>(record);
    ASSERT_TRUE(dialog);
    // Only the list click happens here; the player dialog is then left by its close button,
    // without a save.
    QTest::mouseClick(dialog->players().at(0), Qt::LeftButton);
    ScenarioMusicPlayerDialog* player = playerDialog(opened);
    ASSERT_TRUE(player);
    QTest::mouseClick(player->header()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !DialogRoute::topmostOver(&opened.over.window); }));
    // Work still queued after the dialog closed is run first, so a late hand-back would be
    // counted.
    test::runPending();
    EXPECT_EQ(opened.handed, 0);
    // The record still has the id 0 it started with, so choosing a player alone does not write to
    // it.
    EXPECT_EQ(record.music->id, 0);
}

TEST(MusicThenDialog, WithoutTheWindowsServicesItSaysSoAndListsNoPlayer) {
    MusicWorld world;
    // The services are taken away before the dialog is opened, because the dialog is given this
    // context.
    world.context.items = nullptr;
    ThenMusic record;
    // The player is in the building, so without the missing services this action would reopen by
    // itself after 50 ms.
    record.music->id = MusicWorld::hallPlayer();
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<MusicThenDialog>(record);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->notice());
    EXPECT_TRUE(dialog->notice()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->players().empty());
    // Well past the 50 ms at which an action with a present player moves on.
    world.app().clock.advance(1000);
    EXPECT_TRUE(opened.over.routeShowing()) << "no player dialog opens";
}

} // namespace
} // namespace halvoro
