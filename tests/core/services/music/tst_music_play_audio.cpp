/*
 * Checks how MusicManager::playAudio starts a song, which depends on the song's file type: the
 * player is sent COMM_AUDIO_PLAY and fetches the song itself, or the list becomes
 * player->playQueue and the file is pushed, or nothing happens. The fixture supplies the player
 * and a session whose `sent` log is read after a play and cleared by hand before the next, so that
 * a count covers one play. pushed() hands over the files pushed since it was last asked. The last
 * test leaves playAudio aside and checks which cover resetTagImage picks.
 */
#include "core/model/items/musicplayer/MusicPlayerFixture.h"
#include "core/services/music/MusicManager.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::MusicPlayerTest;

namespace {

// Songs s0.mp3 to s99.mp3 of the card folder "/1:/music" of `kind`, of ids 1000 to 1099.
std::vector<Song> musicPlayAudioList(FileType kind) {
    // Id, index and position run together, so song 50 has id 1050 and the ends of a window can be
    // read off its ids.
    std::vector<Song> list;
    for (std::int64_t at = 0; at < 100; ++at) {
        Song song;
        song.fileType = kind;
        song.id = 1000 + at;
        song.index = at;
        song.size = 4096;
        song.name = "s" + std::to_string(at) + ".mp3";
        song.path = "/1:/music/" + song.name;
        list.push_back(song);
    }
    return list;
}

// Two files are queued first: a call that replaced the queue with its own list would leave one
// entry instead of two. localSong stays empty and next(1) yields no file.
TEST_F(MusicPlayerTest, StartingASongThePlayerFetchesLeavesTheQueueAlone) {
    queue({"a.mp3", "b.mp3"}, 0);
    Song online;
    online.fileType = FileType::mp3_server;
    online.id = 500;
    const std::optional<COMM_AUDIO_PLAY> sent = MusicManager::playAudio(*player, online, {online});
    ASSERT_TRUE(sent) << "the command sent is the result";
    EXPECT_EQ(sent->onlineSongId, 500);
    EXPECT_EQ(world.session.sent.count(CommandTypes::COMM_AUDIO_PLAY), 1u);
    EXPECT_FALSE(player->localSong);
    EXPECT_EQ(next(1), std::vector<std::string>{});
    EXPECT_EQ(player->playQueue.size(), 2u);
}

TEST_F(MusicPlayerTest, AnSdSongIsAskedForWithItsListAndThePlayMode) {
    const std::vector<Song> list = musicPlayAudioList(FileType::mp3_sd);
    // The mode set on the player travels as two fields: list gives shuffle 0 with playMode 2,
    // shuffle gives 1 with 0.
    const struct {
        PlayModeType mode;
        std::int64_t shuffle;
        std::int64_t playMode;
    } modes[] = {{PlayModeType::list, 0, 2}, {PlayModeType::shuffle, 1, 0}};
    for (const auto& m : modes) {
        player->playMode = m.mode;
        MusicManager::playAudio(*player, list[50], list);
        const auto sent = world.session.sent.of(CommandTypes::COMM_AUDIO_PLAY);
        // Without the clear the second round would find two commands and fail the count of one.
        world.session.sent.clear();
        ASSERT_EQ(sent.size(), 1u);
        const Json& play = sent[0].json;
        EXPECT_EQ(play["port"], 1);
        EXPECT_EQ(play["source"], 1);
        EXPECT_EQ(play["length"], 100);
        EXPECT_EQ(play["index"], 50);
        EXPECT_EQ(play["shuffle"], m.shuffle);
        EXPECT_EQ(play["playMode"], m.playMode);
        EXPECT_EQ(play["path"], "/1:/music/s50.mp3");
        // "dir" is the path cut after its last slash, without "s50.mp3".
        EXPECT_EQ(play["dir"], "/1:/music/");
        EXPECT_EQ(play["size"], 4096);
        // The card songs have no online id: the window starts at the first song.
        ASSERT_EQ(play["listArray"].size(), 23u);
        // The ids begin at the head of the list although the song played is at 50, which "index"
        // still tells.
        EXPECT_EQ(play["listArray"][0], 1000);
    }
}

TEST_F(MusicPlayerTest, AnOnlineSongIsAskedForWithTheListAroundIt) {
    const std::vector<Song> list = musicPlayAudioList(FileType::mp3_server);
    // Up to 24 songs before the current one and 23 after it are sent, cut at the ends of the list:
    // 50 gives 50 - 24 = 26 to 50 + 23 = 73, which is 48 ids; 10 gives 0 to 33 and 90 gives 66 to
    // 99, 34 ids each.
    const struct {
        std::size_t current;
        std::int64_t first;
        std::int64_t last;
    } cases[] = {{50, 26, 73}, {10, 0, 33}, {90, 66, 99}};
    for (const auto& c : cases) {
        MusicManager::playAudio(*player, list[c.current], list);
        const auto sent = world.session.sent.of(CommandTypes::COMM_AUDIO_PLAY);
        world.session.sent.clear();
        ASSERT_EQ(sent.size(), 1u);
        const Json& ids = sent[0].json["listArray"];
        // Asserted, since front() and back() below need a list that is not empty.
        ASSERT_EQ(std::int64_t(ids.size()), c.last - c.first + 1) << c.current;
        EXPECT_EQ(ids.front(), 1000 + c.first);
        EXPECT_EQ(ids.back(), 1000 + c.last);
        EXPECT_EQ(sent[0].json["source"], 5);
        // "length" counts the whole list, not the 34 or 48 ids of the window.
        EXPECT_EQ(sent[0].json["length"], 100);
    }
}

TEST_F(MusicPlayerTest, AFileOfThisComputerBecomesTheQueueAndIsPushed) {
    std::vector<Song> list;
    for (const char* name : {"x.mp3", "y.mp3", "z.mp3"}) {
        Song song;
        song.fileType = FileType::mp3;
        song.path = std::string("/home/u/") + name;
        // The same wrong index for all three, so the 0, 1, 2 checked below can come only from
        // renumbering in the queue.
        song.index = 40;
        list.push_back(song);
    }
    // An old entry marked as played: it has to go, or the queue would hold four.
    player->playQueue.push_back({list[0], true});
    MusicManager::playAudio(*player, list[1], list);
    EXPECT_EQ(pushed(), std::vector<std::string>{"/home/u/y.mp3"});
    ASSERT_EQ(player->playQueue.size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(player->playQueue[at].song.path, list[at].path);
        EXPECT_EQ(player->playQueue[at].song.index, std::int64_t(at));
        // Even y.mp3, which has just been pushed, is not marked as played yet.
        EXPECT_FALSE(player->playQueue[at].played);
    }
    ASSERT_TRUE(player->localSong);
    EXPECT_EQ(player->localSong->index, 1);
    EXPECT_EQ(player->coverImage.kind, PlayerCover::Kind::localSong);
    EXPECT_EQ(world.session.sent.count(CommandTypes::COMM_AUDIO_PLAY), 0u) << "pushed, not asked";

    // A type that is neither fetched nor pushed leaves the three entries of the play before it.
    Song other;
    other.fileType = FileType::other;
    EXPECT_FALSE(MusicManager::playAudio(*player, other, {other}));
    EXPECT_EQ(pushed(), std::vector<std::string>{});
    EXPECT_EQ(player->playQueue.size(), 3u);
}

// What starting a song does by its file type alone: the player asked with the type's source, the
// file pushed, or nothing at all.
TEST_F(MusicPlayerTest, EachFileTypeIsAskedForPushedOrLeft) {
    // A positive outcome is the "source" expected in the command, so these two marks have to stay
    // at or below zero.
    constexpr int kPushed = -1;
    constexpr int kNothing = 0;
    const struct {
        FileType type;
        int outcome;
    } cases[] = {
        {FileType::mp3_sd, 1},        {FileType::wav_pcm_sd, 1},       {FileType::mp3_server, 5},
        {FileType::wav_stream, 6},    {FileType::wav_online, 7},       {FileType::mp3, kPushed},
        {FileType::wav_pcm, kPushed}, {FileType::folder_sd, kNothing}, {FileType::sd, kNothing},
        {FileType::other, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The push of wav_pcm leaves 100 entries, which would fail the empty queue expected of
        // folder_sd after it.
        player->playQueue.clear();
        std::vector<Song> list = musicPlayAudioList(c.type);
        for (Song& song : list)
            song.path = "/home/u/" + song.name;
        const std::optional<COMM_AUDIO_PLAY> sent = MusicManager::playAudio(*player, list[2], list);
        const auto asked = world.session.sent.of(CommandTypes::COMM_AUDIO_PLAY);
        world.session.sent.clear();
        // Asked in every round, so that a file pushed in one is not counted in the next.
        const std::vector<std::string> files = pushed();
        if (c.outcome > 0) {
            ASSERT_TRUE(sent);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].json["source"], c.outcome);
            EXPECT_TRUE(files.empty());
            EXPECT_TRUE(player->playQueue.empty());
        } else if (c.outcome == kPushed) {
            EXPECT_FALSE(sent);
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(files, std::vector<std::string>{"/home/u/s2.mp3"});
            EXPECT_EQ(player->playQueue.size(), 100u);
        } else {
            EXPECT_FALSE(sent);
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(files.empty());
            EXPECT_TRUE(player->playQueue.empty());
        }
    }
}

// An online song shows its own cover; any other, the picture in its file's tags.
TEST_F(MusicPlayerTest, TheCoverShownIsTheSongsOwn) {
    // The second row is an online song without a cover address, which falls back to the tags; in
    // the third the address is ignored because the song is a file.
    const struct {
        FileType type;
        const char* cover;
        PlayerCover shown;
    } cases[] = {
        {FileType::mp3_server,
         "https://files.example/music/a.jpg",
         {PlayerCover::Kind::online, "https://files.example/music/a.jpg"}},
        {FileType::mp3_server, "", {PlayerCover::Kind::localSong, {}}},
        {FileType::mp3, "https://files.example/music/a.jpg", {PlayerCover::Kind::localSong, {}}},
    };
    for (const auto& c : cases) {
        Song song("a", c.type);
        song.cover = c.cover;
        // Set to a kind that no row expects, so a call that changed nothing would fail.
        player->coverImage = {PlayerCover::Kind::bluetooth, {}};
        MusicManager::resetTagImage(*player, song);
        EXPECT_EQ(player->coverImage, c.shown) << c.cover;
    }
}

} // namespace
