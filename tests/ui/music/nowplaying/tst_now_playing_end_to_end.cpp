// The now-playing dialog against the simulated audio board on loopback UDP: a song of the
// player's card plays, and the dialog's pause, resume, seek and play mode reach the board and
// show once the board has answered; its poll brings where the board stands.
#include "../../items/ShownWidget.h"
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/services/music/MusicManager.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/music/nowplaying/MusicPlayingDialog.h"
#include "ui/music/nowplaying/MusicPlayingDialogController.h"
#include "ui/shell/ThemeManager.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kNowPlayingEndToEndPlayer = 3002;

TEST(NowPlayingEndToEnd, TheDialogDrivesASongOfTheCardOnTheBoardAndFollowsIt) {
    test::SimulatedBoardWorld board;
    // The board reports no position by itself: what the dialog shows comes from its poll.
    board.boardMusic.progressIntervalMs = 24 * 3600 * 1000;
    Json record =
        test::LinkWorld::itemRecord(kNowPlayingEndToEndPlayer, 100, ItemTypes::musicPlayer);
    record["on"] = 1;
    record["name"] = "Hall";
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, false, Json::array({record})));
    const auto player = std::dynamic_pointer_cast<MusicPlayer>(
        board.world->building().findItem(kNowPlayingEndToEndPlayer));
    ASSERT_TRUE(player);
    boardsim::SimulatedMusicPlayer& music = board.simulator->music();
    const auto boardPort = [&] { return music.state(1); };

    ASSERT_TRUE(board.simulator->fileStore().put(QStringLiteral("/1:/Music/rain.mp3"),
                                                 QByteArray(4096, 'm')));
    Song song;
    song.fileType = FileType::mp3_sd;
    song.name = "rain.mp3";
    song.path = "/1:/Music/rain.mp3";
    MusicManager::playAudio(*player, song, {song});
    ASSERT_TRUE(test::waitUntil([&] { return player->playing && player->source == 1; }));

    test::DialogOverWindow over{{1280, 800}};
    const ThemeColors theme = test::darkColors();
    const Language language = Language::English;
    MusicPlayingDialogController controller;
    const NowPlayingParts parts{theme, language, controller, false, nullptr, {}};
    auto* dialog = openNowPlaying(&over.window, player, parts);
    EXPECT_EQ(dialog->songName()->text(), QStringLiteral("rain.mp3"));
    EXPECT_EQ(dialog->seekSlider()->value(), 0);

    // A drag let go at 600 moves the board there.
    QSlider* seek = dialog->seekSlider();
    seek->setSliderDown(true);
    seek->setSliderPosition(600);
    seek->setSliderDown(false);
    ASSERT_TRUE(test::waitUntil([&] { return boardPort()["position"] == 600; }));
    // The board moves on by itself; the next poll brings it.
    music.handle(CommandTypes::COMM_AUDIO_SEEK, Json{{"port", 1}, {"position", 750}});
    const int polled = board.simulator->received(CommandTypes::COMM_AUDIO_PROGRESS);
    board.world->app.clock.advance(MusicPlayingDialogController::kPollMs);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->seekSlider()->value() == 750; }));
    EXPECT_EQ(board.simulator->received(CommandTypes::COMM_AUDIO_PROGRESS), polled + 1);

    dialog->playPauseButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !player->playing; }));
    EXPECT_EQ(boardPort()["playState"], 1);
    dialog->playPauseButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return player->playing; }));
    EXPECT_EQ(boardPort()["playState"], 2);

    ASSERT_EQ(player->playMode, PlayModeType::repeat_all);
    dialog->playModeButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return player->playMode == PlayModeType::repeat_one; }));
    EXPECT_EQ(boardPort()["playMode"], 1);

    // Closed, it asks no more.
    DialogRoute::closeEnclosing(dialog);
    ASSERT_TRUE(over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return !controller.isOpen(); }));
    const int lastPolled = board.simulator->received(CommandTypes::COMM_AUDIO_PROGRESS);
    board.world->app.clock.advance(5 * MusicPlayingDialogController::kPollMs);
    // A request that does reach the board shows that nothing was sent before it.
    player->sendCommand(COMM_AUDIO_PLAY_MODE(0, 1, 0));
    ASSERT_TRUE(test::waitUntil([&] { return player->playMode == PlayModeType::repeat_all; }));
    EXPECT_EQ(board.simulator->received(CommandTypes::COMM_AUDIO_PROGRESS), lastPolled);
}

} // namespace
} // namespace halvoro
