#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/services/music/MusicManager.h"
#include "core/support/audio/Mp3Encoder.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace halvoro;

namespace {

constexpr std::int64_t kEndToEndPlayerId = 3001;

// Half a second of a sine tone at `hertz`, 16 kHz mono, encoded by LAME.
QByteArray toneMp3(double hertz) {
    const Mp3Format format;
    std::vector<std::int16_t> samples(std::size_t(format.sampleRate / 2));
    for (std::size_t at = 0; at < samples.size(); ++at)
        samples[at] = std::int16_t(
            8000.0 * std::sin(2.0 * std::numbers::pi * hertz * double(at) / format.sampleRate));
    return encodeMp3(samples, format);
}

// A music player on port 1 of the simulated board, playing files of this computer: each is
// pushed by file transfer, the board reports its progress and asks for the next one at its end.
class MusicPlayerEndToEnd : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Four reports to a song, quickly: the test waits for what they lead to.
        boardMusic.progressIntervalMs = 20;
        boardMusic.progressStep = 250;
        Json record = test::LinkWorld::itemRecord(kEndToEndPlayerId, 100, ItemTypes::musicPlayer);
        record["on"] = 1;
        ASSERT_NO_FATAL_FAILURE(
            start(test::BoardRoute::UdpWithKeys, {}, true, Json::array({record})));
        player =
            std::dynamic_pointer_cast<MusicPlayer>(world->building().findItem(kEndToEndPlayerId));
        ASSERT_TRUE(player);
        for (const auto& [name, hertz] : {std::pair{"a.mp3", 440.0}, std::pair{"b.mp3", 660.0}}) {
            Song song;
            song.fileType = FileType::mp3;
            song.name = name;
            song.path = folder.filePath(QString::fromLatin1(name)).toStdString();
            const QByteArray bytes = toneMp3(hertz);
            QFile file(QString::fromStdString(song.path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            songs.push_back(song);
            mp3s.push_back(bytes);
        }
        ASSERT_NE(mp3s[0], mp3s[1]);
        ASSERT_GT(mp3s[0].size(), 8 * 1024) << "more than one window of the transfer";
    }

    std::vector<QByteArray> pushed() { return simulator->music().pushedSongs(1); }

    QTemporaryDir folder;
    std::vector<Song> songs;
    std::vector<QByteArray> mp3s;
    std::shared_ptr<MusicPlayer> player;
};

TEST_F(MusicPlayerEndToEnd, PlaysTheListOfFilesOfThisComputerOneAfterTheOther) {
    // The list once, as the player is set.
    player->sendCommand(COMM_AUDIO_PLAY_MODE(2, 1, 0));
    ASSERT_TRUE(test::waitUntil([&] { return player->playMode == PlayModeType::list; }));
    MusicManager::playAudio(*player, songs[0], songs);

    ASSERT_TRUE(test::waitUntil([&] { return pushed().size() == 1; }));
    EXPECT_EQ(pushed()[0], mp3s[0]) << "the whole file, as it is";
    // The board reports progress of the pushed song; the item asks what plays now, and keeps
    // the display awake.
    ASSERT_TRUE(test::waitUntil(
        [&] { return player->source == 2 && player->progress > 0 && player->songId != 0; }));
    EXPECT_TRUE(player->keepsDisplayAwake());
    EXPECT_TRUE(world->app.display.awake());
    EXPECT_EQ(player->songName, songs[0].path.substr(songs[0].path.rfind('/') + 1));

    // At its end the board asks for the next song, which is pushed in turn.
    ASSERT_TRUE(test::waitUntil([&] { return pushed().size() == 2; }));
    EXPECT_EQ(pushed()[1], mp3s[1]);
    ASSERT_TRUE(player->localSong);
    EXPECT_EQ(player->localSong->path, songs[1].path);

    // After the last song of the list nothing more is pushed: the player goes quiet.
    ASSERT_TRUE(test::waitUntil([&] {
        return player->playQueue[1].played && simulator->music().state(1)["playState"] == 1;
    }));
    // A push would be listed from the request on, and the board would never pull it.
    EXPECT_TRUE(test::waitUntil([&] { return app().fileTransfers().list().empty(); }));
    EXPECT_EQ(pushed().size(), 2u);
}

} // namespace
