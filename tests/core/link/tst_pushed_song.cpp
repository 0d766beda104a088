/*
 * Follows a song from this computer to a music player in two steps. Playing it lists a transfer
 * and sends the player a COMM_AUDIO_PLAY message with the transfer's key; the player then reports
 * back with the same command, and a report that matches fills the transfer with the song's bytes,
 * window and tag. The tests act as the player by delivering such reports from the main board, and
 * check that one that does not match leaves the transfer as it was.
 */
#include "core/link/BoardItemPort.h"
#include "core/link/FTP.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "testkit/LinkWorld.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace halvoro;

namespace {

constexpr std::int64_t kFirstPlayer = 3001;
constexpr std::int64_t kSecondPlayer = 3002;

// "on" holds the channel, which is what the messages call "port": a song pushed to the second
// player goes out with port 2.
Json playerRecord(std::int64_t id, std::int64_t channel) {
    Json record = test::LinkWorld::itemRecord(id, 100, ItemTypes::musicPlayer);
    record["on"] = channel;
    return record;
}

// Two players on the main board, on channels 1 and 2, and a song file of this computer.
class PushedSong : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        song.fileType = FileType::mp3;
        song.name = "Blue Moon.mp3";
        song.path = folder.filePath("Blue Moon.mp3").toStdString();
        // The file is closed when SetUp returns, which flushes the bytes to disk before a test has
        // the song read.
        QFile file(QString::fromStdString(song.path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::shared_ptr<MusicPlayer> player(std::int64_t id) { return world.item<MusicPlayer>(id); }
    FtpTransfers& transfers() { return world.app().fileTransfers(); }
    // Pushes the song to the player `id`; the key of its transfer.
    std::int64_t push(std::int64_t id) {
        // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value.
        // The new transfer is taken to be the last in the list; 0 stands for an empty list.
        EXPECT_TRUE(player(id)->playSong(song));
        return transfers().list().empty() ? 0 : transfers().list().back()->key;
    }
    void report(const Json& body) {
        world.deliver(world.main(), CommandTypes::COMM_AUDIO_PLAY, body.dump());
    }
    // A song transfer as it stands before the player took it up, to see what a report changes.
    FtpData& waiting(std::int64_t key) {
        // The key must come from a push to the main board, as the result of find() is used without
        // a null check.
        FtpData& transfer = *transfers().find(key, world.main().uid);
        // Markers for the tests: a report that binds turns 7 into 0 and refills the data, one that
        // is ignored leaves 7 and no data.
        transfer.silentTicks = 7;
        transfer.data.clear();
        return transfer;
    }

    test::LinkWorld world{
        Json::array({playerRecord(kFirstPlayer, 1), playerRecord(kSecondPlayer, 2)})};
    QTemporaryDir folder;
    Song song;
    // Holds a zero byte after "ID3", hence the explicit length: 5 bytes up to \x01 and 10 of text.
    const QByteArray bytes = QByteArray("ID3\0\x01song-bytes", 15);
};

TEST_F(PushedSong, IsListedAsMusicAndThePlayerToldItsKey) {
    const std::int64_t key = push(kSecondPlayer);
    ASSERT_GE(key, FtpTransfers::kFirstKey);
    ASSERT_LE(key, FtpTransfers::kLastKey);

    const auto sent = world.sent.of(CommandTypes::COMM_AUDIO_PLAY);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].device, &world.main());
    const std::string dir = folder.path().toStdString() + "/";
    // The whole object is compared, so an extra or a missing field fails as well. Size is the 15
    // bytes of the file, and dir ends in a slash; name stays empty although the song has one.
    EXPECT_EQ(sent[0].json, (Json{{"id", 0},
                                  {"onlineSongId", 0},
                                  {"listId", 0},
                                  {"listType", 0},
                                  {"listArray", Json::array()},
                                  {"port", 2},
                                  {"key", key},
                                  {"length", 0},
                                  {"shuffle", 0},
                                  {"playMode", 0},
                                  {"index", 0},
                                  {"size", 15},
                                  {"path", song.path},
                                  {"cover", ""},
                                  {"name", ""},
                                  {"source", 2},
                                  {"dir", dir},
                                  {"buff", 0},
                                  {"tag", 0},
                                  {"fileSize", 0},
                                  {"tagSize", 0},
                                  {"channels", 0},
                                  {"sampleRate", 0},
                                  {"bitPerSample", 0},
                                  {"udpPort", 0},
                                  {"serverFolder", ""},
                                  {"r", -1},
                                  {"tick", 0},
                                  {"user", 0}}));
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_FTP_START), 0u) << "the player pulls it";

    ASSERT_EQ(transfers().list().size(), 1u);
    const FtpData& transfer = *transfers().list().front();
    EXPECT_EQ(transfer.key, key);
    EXPECT_EQ(transfer.boardUid, world.main().uid);
    EXPECT_TRUE(transfer.isMusic);
    EXPECT_EQ(transfer.rw, 1);
    EXPECT_FALSE(transfer.crc);
    EXPECT_FALSE(transfer.encrypted);
    // The song's path on this computer is kept in the player's localSong and sent in the message,
    // not stored in the transfer.
    EXPECT_EQ(transfer.path, "");
    EXPECT_EQ(transfer.data, bytes) << "no trailing zero";
    ASSERT_TRUE(player(kSecondPlayer)->localSong);
    EXPECT_EQ(player(kSecondPlayer)->localSong->path, song.path);
    EXPECT_FALSE(player(kFirstPlayer)->localSong);

    world.clock.advance(60'000);
    EXPECT_EQ(transfers().list().size(), 1u) << "a song is never timed out";
}

TEST_F(PushedSong, AnUnreadableFileIsNotPushed) {
    song.path = folder.filePath("gone.mp3").toStdString();
    EXPECT_FALSE(player(kFirstPlayer)->playSong(song));
    EXPECT_EQ(world.sent.count(CommandTypes::COMM_AUDIO_PLAY), 0u);
    EXPECT_TRUE(transfers().list().empty());
    EXPECT_FALSE(player(kFirstPlayer)->localSong);
}

TEST_F(PushedSong, ThePlayersReportBindsTheTransfer) {
    const std::int64_t key = push(kSecondPlayer);
    // This reference is read again after the report, so the transfer has to be updated in place
    // and stay in the list.
    FtpData& transfer = waiting(key);
    report({{"port", 2},
            {"key", key},
            {"source", 2},
            {"path", song.path},
            {"buff", 8},
            {"tag", 55},
            {"r", 0}});
    EXPECT_EQ(transfer.silentTicks, 0);
    EXPECT_EQ(transfer.data, bytes);
    EXPECT_EQ(transfer.buff, 8);
    EXPECT_EQ(transfer.tag, 55);
}

TEST_F(PushedSong, APlayerOnChannelOneMayLeaveItsPortOut) {
    const std::int64_t key = push(kFirstPlayer);
    // A null Json stands for a report without the field, 0 for one that sends it empty. The tag is
    // still 9 from the first round in the second, so there it is the refilled data that shows the
    // report was taken.
    for (const Json& port : {Json(), Json(0)}) {
        FtpData& transfer = waiting(key);
        Json body{{"key", key}, {"source", 2}, {"path", song.path}, {"buff", 4}, {"tag", 9}};
        if (!port.is_null()) body["port"] = port;
        report(body);
        EXPECT_EQ(transfer.tag, 9) << body.dump();
        EXPECT_EQ(transfer.data, bytes) << body.dump();
    }
}

TEST_F(PushedSong, AReportOfAnotherSongOrPlayerBindsNothing) {
    const std::int64_t key = push(kSecondPlayer);
    // A report that would bind; each case below spoils a single field of a copy, so that field
    // alone explains the refusal.
    const Json bound{{"port", 2},         {"key", key}, {"source", 2},
                     {"path", song.path}, {"buff", 8},  {"tag", 55}};
    const struct {
        const char* why;
        const char* key;
        Json value;
    } cases[] = {
        {"another path", "path", "/1:/Blue Moon.mp3"},
        {"from the SD card", "source", 1},
        {"another player", "port", 1},
        {"another key", "key", key == 9998 ? 9997 : key + 1},
        {"unreadable", "tag", "55"},
    };
    for (const auto& c : cases) {
        FtpData& transfer = waiting(key);
        Json body = bound;
        body[c.key] = c.value;
        report(body);
        EXPECT_EQ(transfer.silentTicks, 7) << c.why;
        EXPECT_TRUE(transfer.data.isEmpty()) << c.why;
        EXPECT_EQ(transfer.buff, FtpData::kDefaultWindow) << c.why;
        EXPECT_EQ(transfer.tag, 0) << c.why;
    }
}

TEST_F(PushedSong, OnlyASongTransferIsBound) {
    FTP upload(transfers(), world.main());
    upload.send(true, "/1:/a.txt", "text", [](std::int64_t) {});
    // Called directly, with the key of an ordinary upload, to show that bindPushedSong itself
    // turns it away.
    world.app().itemPort().bindPushedSong(*player(kFirstPlayer), upload.key, bytes, 8, 55);
    const FtpData& file = *transfers().find(upload.key, world.main().uid);
    // Five bytes for four letters: a text upload carries the closing zero of its string, unlike a
    // song's data.
    EXPECT_EQ(file.data, QByteArray("text", 5));
    EXPECT_EQ(file.tag, 0);
}

} // namespace
