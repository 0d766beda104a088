/*
 * Exercises the music player model by feeding it device replies and reading back its public
 * fields, signals and redraw count. The fixture supplies the player, a reply() helper that
 * delivers a command type with a JSON body, and queue() and next() for the song queue. Commands
 * the player sends in return are read from world.session.sent, and time moves only when a test
 * advances world.session.clock. Tables of cases mostly run against one player, so a row can start
 * from what the row before it left, unless the loop resets the field first.
 */
#include "core/model/items/musicplayer/MusicPlayerFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace halvoro;
using test::kMusicPlayerFullState;
using test::MusicPlayerTest;

namespace {

// A reply without a port, or with port 0, counts as one for port 1. So a player on port 1 takes it
// and a player on port 2 refuses it. The port must also be a number: the text "1" is refused even
// on port 1.
TEST_F(MusicPlayerTest, TakesOnlyRepliesOfItsPortAndPortOneWithoutOne) {
    const struct {
        std::int64_t on;
        Json port;
        bool taken;
    } cases[] = {
        {1, Json(), true},  {1, 0, true},  {1, 1, true}, {1, 2, false},
        {2, Json(), false}, {2, 0, false}, {2, 2, true}, {1, "1", false},
    };
    // Pausing a playing player is the probe: a taken reply clears playing and redraws once, a
    // refused one leaves both alone. Both are set again for each row so that one row cannot hide
    // the result of the next.
    for (const auto& c : cases) {
        player->on = c.on;
        player->playing = true;
        redraws = 0;
        Json body = Json::object();
        if (!c.port.is_null()) body["port"] = c.port;
        reply(CommandTypes::COMM_AUDIO_PAUSE, body);
        EXPECT_EQ(player->playing, !c.taken) << c.on << " " << body.dump();
        EXPECT_EQ(redraws, c.taken ? 1 : 0) << c.on << " " << body.dump();
    }
}

// The update is called directly with an empty object instead of through reply(), so the player
// gets nothing that it could match to a command.
TEST_F(MusicPlayerTest, ACallWithoutAReplyChangesAndRedrawsNothing) {
    player->playing = true;
    player->onUpdateItem(Json::object());
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(redraws, 0);
}

// The two commands treat the result r differently. Pause clears playing whether r is 0 or 1, while
// resume sets it only when r is present and 0; with r at 1 or missing, a stopped player stays
// stopped.
TEST_F(MusicPlayerTest, PauseAndResumeSetPlayingAsTheirResultSays) {
    const struct {
        CommandTypes type;
        const char* body;
        bool before;
        bool after;
    } cases[] = {
        {CommandTypes::COMM_AUDIO_PAUSE, R"({"r": 1})", true, false},
        {CommandTypes::COMM_AUDIO_PAUSE, R"({"r": 0})", true, false},
        {CommandTypes::COMM_AUDIO_RESUME, R"({"r": 0})", false, true},
        {CommandTypes::COMM_AUDIO_RESUME, R"({"r": 1})", false, false},
        {CommandTypes::COMM_AUDIO_RESUME, R"({})", false, false},
    };
    for (const auto& c : cases) {
        player->playing = c.before;
        reply(c.type, c.body);
        EXPECT_EQ(player->playing, c.after) << c.body;
    }
}

// Both ends of the range count as inside. The first row leaves 500 behind, so 1001 and -1 show
// that a value outside the range is dropped and not clamped: progress stays 500 instead of
// becoming 1000 or 0.
TEST_F(MusicPlayerTest, ProgressInsideZeroToAThousandIsTaken) {
    player->songId = 7;
    const struct {
        std::int64_t position;
        std::int64_t progress;
    } cases[] = {{500, 500}, {1001, 500}, {-1, 500}, {0, 0}, {1000, 1000}};
    for (const auto& c : cases) {
        reply(CommandTypes::COMM_AUDIO_PROGRESS,
              Json{{"position", c.position}, {"source", 1}, {"id", 7}});
        EXPECT_EQ(player->progress, c.progress) << c.position;
    }
    // The id in the replies matches songId, so the player has no reason to ask for the whole
    // state, not even after a position it refused.
    EXPECT_EQ(world.session.sent.count(CommandTypes::COMM_AUDIO_GET_INFO), 0u);
}

// The player holds song 7 and the report names song 8, which means its state is stale. It answers
// with exactly one state request, addressed to its own port.
TEST_F(MusicPlayerTest, ProgressOfAnotherSongAsksForTheStateAgain) {
    player->songId = 7;
    reply(CommandTypes::COMM_AUDIO_PROGRESS, R"({"position": 3, "source": 1, "id": 8})");
    const auto asked = world.session.sent.of(CommandTypes::COMM_AUDIO_GET_INFO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].json["port"], 1);
}

// A shuffle of 1 wins before the mode number is looked at, which is why mode 9 does no harm in the
// last row. With shuffle 0 the number decides: 0 is repeat_all, 1 is repeat_one and 2 is list.
// Three reply types have to agree on this.
TEST_F(MusicPlayerTest, PlayModeComesFromShuffleElseFromTheModeNumber) {
    const struct {
        std::int64_t shuffle;
        std::int64_t mode;
        PlayModeType playMode;
    } cases[] = {
        {1, 2, PlayModeType::shuffle},    {0, 2, PlayModeType::list},
        {0, 0, PlayModeType::repeat_all}, {0, 1, PlayModeType::repeat_one},
        {1, 9, PlayModeType::shuffle},
    };
    for (const CommandTypes type :
         {CommandTypes::COMM_AUDIO_GET_INFO, CommandTypes::COMM_AUDIO_PLAY_MODE,
          CommandTypes::COMM_AUDIO_PLAY}) {
        for (const auto& c : cases) {
            // The start value must differ from the expected one, or a reply that leaves the mode
            // untouched would pass. It is repeat_all, except for the row that expects repeat_all,
            // which starts from list.
            player->playMode = PlayModeType::repeat_all;
            if (c.playMode == PlayModeType::repeat_all) player->playMode = PlayModeType::list;
            Json body = parseJson(kMusicPlayerFullState);
            body["shuffle"] = c.shuffle;
            body["playMode"] = c.mode;
            body["port"] = 1;
            reply(type, body);
            EXPECT_EQ(player->playMode, c.playMode) << int(type) << " " << c.shuffle << c.mode;
        }
    }
}

// A name that is not empty wins and is percent-decoded, so "Two%20words" becomes "Two words".
// Otherwise the path is cut at its last separator. A backslash separates in C:\songs\x.mp3, but
// after the slash in /1:/dir\x.mp3 it belongs to the file name. A path without a separator is used
// whole.
TEST_F(MusicPlayerTest, SongNameIsTheNameElseTheLastPartOfThePath) {
    const struct {
        const char* name;
        const char* path;
        const char* songName;
    } cases[] = {
        {"", "/1:/music/a b.mp3", "a b.mp3"}, {"", R"(C:\songs\x.mp3)", "x.mp3"},
        {"", "/1:/dir\\x.mp3", "dir\\x.mp3"}, {"Named", "/1:/music/a.mp3", "Named"},
        {"Two%20words", "", "Two words"},     {"", "plain.mp3", "plain.mp3"},
    };
    for (const CommandTypes type :
         {CommandTypes::COMM_AUDIO_GET_INFO, CommandTypes::COMM_AUDIO_PLAY}) {
        for (const auto& c : cases) {
            Json body = parseJson(kMusicPlayerFullState);
            body["name"] = c.name;
            body["path"] = c.path;
            reply(type, body);
            EXPECT_EQ(player->songName, c.songName) << c.path;
        }
    }
}

// One full state reply has to reach the fields checked here and raise playingInfoReported once. ch
// is indexed from 0, so ch[3] is the level of the fourth channel.
TEST_F(MusicPlayerTest, StateReplySetsTheWholeStateAndKeepsTheInputNames) {
    QSignalSpy told(player.get(), &MusicPlayer::playingInfoReported);
    // Read before the reply, because the reply replaces the volume levels; the two checks at the
    // end compare the name before and after.
    const std::string inputName = player->volume.getInputName(1);
    reply(CommandTypes::COMM_AUDIO_GET_INFO, kMusicPlayerFullState);
    EXPECT_EQ(player->songId, 7);
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->syncSupportItems, std::vector<std::int64_t>{4});
    EXPECT_EQ(player->syncedPlayers, std::vector<std::int64_t>{5});
    EXPECT_EQ(player->syncedItem, 6);
    EXPECT_EQ(player->playMode, PlayModeType::repeat_one);
    EXPECT_EQ(player->volume.master, 40);
    EXPECT_EQ(player->volume.ch[3], 40);
    EXPECT_EQ(player->source, 1);
    EXPECT_FALSE(player->hasBT);
    EXPECT_EQ(player->songName, "Song");
    EXPECT_EQ(told.count(), 1);
    // The names come from the item's options, which a state reply does not carry.
    EXPECT_EQ(inputName, "TV");
    EXPECT_EQ(player->volume.getInputName(1), "TV");
}

// Fields are applied one after another, so a reply that breaks off leaves a mix of new and old
// values. The play mode comes before the volume, and the source, hasBT and song name come after
// it. A value of the wrong type is different: it stops the reply before the first field is
// applied.
TEST_F(MusicPlayerTest, AStateReplyFailingPartWayKeepsWhatCameBefore) {
    Json withoutVolume = parseJson(kMusicPlayerFullState);
    withoutVolume.erase("volume");
    reply(CommandTypes::COMM_AUDIO_GET_INFO, withoutVolume);
    EXPECT_EQ(player->songId, 7);
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->syncedItem, 6);
    EXPECT_EQ(player->playMode, PlayModeType::repeat_one);
    // From here on the old values show: 31 is the master level the player had before the reply,
    // and the source, hasBT and song name are likewise untouched. The player still redraws once,
    // since the fields before the volume did change.
    EXPECT_EQ(player->volume.master, 31);
    EXPECT_EQ(player->source, 0);
    EXPECT_TRUE(player->hasBT);
    EXPECT_EQ(player->songName, "");
    EXPECT_EQ(redraws, 1);

    // Mode 4 has the right type but names no known mode, so reading starts and then stops there.
    // The id before it becomes 9, and the volume after it, although present this time, is not
    // taken.
    Json badMode = parseJson(kMusicPlayerFullState);
    badMode["id"] = 9;
    badMode["playMode"] = 4;
    reply(CommandTypes::COMM_AUDIO_GET_INFO, badMode);
    EXPECT_EQ(player->songId, 9);
    EXPECT_EQ(player->playMode, PlayModeType::repeat_one);
    EXPECT_EQ(player->volume.master, 31) << "stops before the play mode";

    // A mistyped key: the reply is not read at all.
    Json mistyped = parseJson(kMusicPlayerFullState);
    mistyped["id"] = 11;
    mistyped["hasBT"] = "no";
    reply(CommandTypes::COMM_AUDIO_GET_INFO, mistyped);
    // The id would have become 11 had reading begun, so the 9 of the reply before proves that
    // hasBT was checked ahead of the first assignment.
    EXPECT_EQ(player->songId, 9);
}

// A play reply is applied in steps too. Playing, the source, the cover and the online song id are
// in place when the unknown mode 4 ends it, so the name that follows is never taken and songName
// stays empty.
TEST_F(MusicPlayerTest, APlayReplyWithABadPlayModeStopsAfterTheCover) {
    reply(CommandTypes::COMM_AUDIO_PLAY,
          R"({"source": 5, "cover": "https://covers/1.jpg", "onlineSongId": 12, "playMode": 4,
              "name": "Skipped"})");
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->source, 5);
    EXPECT_EQ(player->coverImage, (PlayerCover{PlayerCover::Kind::online, "https://covers/1.jpg"}));
    EXPECT_EQ(player->onlineSongId, 12);
    EXPECT_EQ(player->songName, "");
}

// Source 3 gives the Bluetooth cover, 5 takes the address from the reply, and 2 keeps the picture
// already there. Sources 1 and 7 fall back to the default cover even though the reply carries an
// address.
TEST_F(MusicPlayerTest, CoverFollowsTheSource) {
    const PlayerCover pushedPicture{PlayerCover::Kind::localSong, {}};
    const struct {
        std::int64_t source;
        PlayerCover cover;
    } cases[] = {
        {3, {PlayerCover::Kind::bluetooth, {}}},
        {5, {PlayerCover::Kind::online, "https://covers/9.jpg"}},
        {2, pushedPicture},
        {1, {}},
        {7, {}},
    };
    for (const CommandTypes type :
         {CommandTypes::COMM_AUDIO_GET_INFO, CommandTypes::COMM_AUDIO_PLAY}) {
        for (const auto& c : cases) {
            // Each row starts from the pushed picture. Without that, source 2 could not show that
            // it keeps the cover, nor sources 1 and 7 that they drop it.
            player->coverImage = pushedPicture;
            Json body = parseJson(kMusicPlayerFullState);
            body["source"] = c.source;
            body["cover"] = "https://covers/9.jpg";
            body["onlineSongId"] = 9;
            reply(type, body);
            EXPECT_EQ(player->coverImage, c.cover) << c.source;
        }
    }
}

// The same body goes out first as a play reply, which stays silent, and then as a state reply,
// which raises the signal. The last reply still carries onlineSongId 33, but its source is 1, so
// the count stays at 1: the source decides, not the presence of an id.
TEST_F(MusicPlayerTest, OnlyAStateReplyOfAnOnlineSongTellsTheOnlineSongChanged) {
    QSignalSpy changed(player.get(), &MusicPlayer::onlineSongChanged);
    Json online = parseJson(kMusicPlayerFullState);
    online["source"] = 5;
    online["onlineSongId"] = 33;
    reply(CommandTypes::COMM_AUDIO_PLAY, online);
    EXPECT_EQ(changed.count(), 0);
    reply(CommandTypes::COMM_AUDIO_GET_INFO, online);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(player->onlineSongId, 33);
    online["source"] = 1;
    reply(CommandTypes::COMM_AUDIO_GET_INFO, online);
    EXPECT_EQ(changed.count(), 1);
}

// Both values are required, and a null id counts as a missing one. Of the four bodies only the
// last is complete, so exactly one signal with 4 and 50 comes out.
TEST_F(MusicPlayerTest, DownloadProgressIsToldOnlyWithIdAndProgress) {
    QSignalSpy told(player.get(), &MusicPlayer::downloadProgressed);
    for (const char* body : {R"({"id": 4})", R"({"progress": 50})",
                             R"({"id": null, "progress": 5})", R"({"id": 4, "progress": 50})"})
        reply(CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS, body);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toLongLong(), 4);
    EXPECT_EQ(told[0][1].toLongLong(), 50);
}

// A configuration response is handed on when r is 0 and held back when r is 1. The replies to
// changing the PIN or name and to removing or modifying a device are handed on whatever they say,
// even when empty. The sync row shows that other audio replies do not reach this signal.
TEST_F(MusicPlayerTest, BluetoothRepliesAreHandedOn) {
    const struct {
        CommandTypes type;
        const char* body;
        bool told;
    } cases[] = {
        {CommandTypes::COMM_AUDIO_BT_CONFIG_RESPONSE, R"({"r": 0, "name": "Hall"})", true},
        {CommandTypes::COMM_AUDIO_BT_CONFIG_RESPONSE, R"({"r": 1})", false},
        {CommandTypes::COMM_AUDIO_BT_CHANGE_PIN, R"({"r": 1})", true},
        {CommandTypes::COMM_AUDIO_BT_CHANGE_NAME, R"({})", true},
        {CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE, R"({"r": 0})", true},
        {CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE, R"({"r": 0})", true},
        {CommandTypes::COMM_AUDIO_SYNC, R"({"r": 0})", false},
    };
    std::vector<Json> told;
    QObject::connect(player.get(), &MusicPlayer::bluetoothConfigReplied,
                     [&told](const Json& answer) { told.push_back(answer); });
    for (const auto& c : cases) {
        told.clear();
        redraws = 0;
        reply(c.type, c.body);
        // Comparing whole vectors checks at once how often the signal came and that the body
        // arrived unchanged.
        EXPECT_EQ(told, c.told ? std::vector<Json>{parseJson(c.body)} : std::vector<Json>{})
            << c.body;
        // The redraw does not depend on handing the answer on; the rows that tell nothing redraw
        // once as well.
        EXPECT_EQ(redraws, 1) << c.body;
    }
}

// The full state comes first so that there is something to lose: the player is playing from source
// 1, and the bodies below claim play state 0 and source 3. The counter is then cleared, because
// that state reply redraws too.
TEST_F(MusicPlayerTest, OtherRepliesOnlyRedraw) {
    reply(CommandTypes::COMM_AUDIO_GET_INFO, kMusicPlayerFullState);
    redraws = 0;
    for (const CommandTypes type :
         {CommandTypes::COMM_AUDIO_SYNC, CommandTypes::COMM_AUDIO_SET_OPTIONS,
          CommandTypes::COMM_AUDIO_SEEK, CommandTypes::COMM_AUDIO_PLAY_BY_INDEX,
          CommandTypes::COMM_AUDIO_PLAY_SCENE_MUSIC})
        reply(type, R"({"playState": 0, "source": 3, "position": 9})");
    EXPECT_EQ(redraws, 5);
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->source, 1);
}

// Only a forward value of 1 moves ahead. The row with 7 goes from b.mp3 back to a.mp3, as 0 would.
// In list mode both ends of the queue stop playback, repeat_all wraps around them, and repeat_one
// pushes the same song in either direction.
TEST_F(MusicPlayerTest, NextSongFollowsThePlayModeAndTheDirection) {
    const struct {
        PlayModeType mode;
        std::size_t current;
        int forward;
        std::vector<std::string> pushed;
    } cases[] = {
        {PlayModeType::list, 2, 1, {}},
        {PlayModeType::repeat_all, 2, 1, {"/music/a.mp3"}},
        {PlayModeType::list, 0, 0, {}},
        {PlayModeType::repeat_all, 0, 0, {"/music/c.mp3"}},
        {PlayModeType::list, 1, 1, {"/music/c.mp3"}},
        {PlayModeType::list, 1, 0, {"/music/a.mp3"}},
        {PlayModeType::repeat_all, 1, 7, {"/music/a.mp3"}},
        {PlayModeType::repeat_one, 1, 1, {"/music/b.mp3"}},
        {PlayModeType::repeat_one, 1, 0, {"/music/b.mp3"}},
    };
    for (const auto& c : cases) {
        queue({"a.mp3", "b.mp3", "c.mp3"}, c.current);
        player->playMode = c.mode;
        EXPECT_EQ(next(c.forward), c.pushed) << int(c.mode) << " " << c.current << c.forward;
        // The current entry is marked as played even when no further song is pushed, as at the end
        // of a list.
        EXPECT_TRUE(player->playQueue[c.current].played);
        if (!c.pushed.empty()) {
            EXPECT_EQ(player->localSong->path, c.pushed[0]);
        }
    }
}

// With a single song there is nothing left to choose, so nothing is pushed. With three songs, the
// current one counts as played and two requests use up the others.
TEST_F(MusicPlayerTest, ShufflePlaysEverySongOnceThenStops) {
    player->playMode = PlayModeType::shuffle;
    queue({"only.mp3"}, 0);
    EXPECT_EQ(next(1), std::vector<std::string>{});

    queue({"a.mp3", "b.mp3", "c.mp3"}, 0);
    // The order is random, so the songs are gathered in a set. A song pushed twice would leave the
    // set one short and fail the comparison.
    std::set<std::string> played;
    for (int request = 0; request < 2; ++request) {
        const auto song = next(1);
        // This has to stop the test, because song[0] does not exist when nothing was pushed.
        ASSERT_EQ(song.size(), 1u) << request;
        played.insert(song[0]);
    }
    EXPECT_EQ(played, (std::set<std::string>{"/music/b.mp3", "/music/c.mp3"}));
    EXPECT_EQ(next(1), std::vector<std::string>{}) << "the queue is exhausted";
}

// Played marks go by path and not by position. The song at index 2 is current and index 0 holds
// the same path, so both are marked. That leaves b.mp3 as the only choice, which makes the result
// certain despite the shuffle.
TEST_F(MusicPlayerTest, EveryEntryOfTheCurrentPathCountsAsPlayed) {
    player->playMode = PlayModeType::shuffle;
    queue({"a.mp3", "b.mp3", "a.mp3"}, 2);
    EXPECT_EQ(next(1), std::vector<std::string>{"/music/b.mp3"});
    EXPECT_TRUE(player->playQueue[0].played);
    EXPECT_TRUE(player->playQueue[2].played);
}

// Three conditions each stop a request: no pushed song, an empty queue, and a pushed song whose
// path is not in the queue. The queue is built anew before each one so that only a single
// condition is broken at a time.
TEST_F(MusicPlayerTest, NextIsIgnoredWithoutAPushedSongOrQueue) {
    queue({"a.mp3", "b.mp3"}, 0);
    player->localSong.reset();
    EXPECT_EQ(next(1), std::vector<std::string>{});
    queue({"a.mp3", "b.mp3"}, 0);
    player->playQueue.clear();
    EXPECT_EQ(next(1), std::vector<std::string>{});
    queue({"a.mp3", "b.mp3"}, 0);
    player->localSong->path = "/elsewhere/x.mp3";
    EXPECT_EQ(next(1), std::vector<std::string>{});
}

// Sending the song is not enough to hold the display; the player's play reply has to confirm it.
// From then on a countdown in seconds runs, and progress reports with source 2 set it back to 10.
TEST_F(MusicPlayerTest, APushedSongKeepsTheDisplayAwakeTenSecondsAfterItsLastProgress) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Song song;
    song.fileType = FileType::mp3;
    song.path = folder.filePath("tone.mp3").toStdString();
    QFile file(QString::fromStdString(song.path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3 bytes");
    // Writes are buffered, so the file is closed to put its bytes on disk before playSong gets the
    // path.
    file.close();
    ASSERT_TRUE(player->playSong(song));
    EXPECT_FALSE(world.session.display.awake()) << "not before the player took it";

    // The source 2 and the path of the song just sent are what tie this reply to the pushed song.
    const Json accepted{{"source", 2}, {"path", song.path}, {"key", 1234}, {"buff", 4}, {"tag", 1}};
    reply(CommandTypes::COMM_AUDIO_PLAY, accepted);
    EXPECT_TRUE(world.session.display.awake());
    EXPECT_TRUE(player->keepsDisplayAwake());

    // Reports of the pushed song set the countdown again; others let it run out.
    world.session.clock.advance(5 * 1000);
    reply(CommandTypes::COMM_AUDIO_PROGRESS, R"({"position": 10, "source": 2})");
    EXPECT_EQ(player->awakeCountdown, 10);
    // Ten ticks bring the countdown from 10 to 0, yet the display is still held. It is the
    // eleventh tick, one second later, that finds 0 and lets go.
    world.session.clock.advance(10 * 1000);
    EXPECT_EQ(player->awakeCountdown, 0);
    EXPECT_TRUE(world.session.display.awake()) << "the tick that finds 0 ends it";
    world.session.clock.advance(1000);
    EXPECT_FALSE(world.session.display.awake());
    EXPECT_FALSE(player->keepsDisplayAwake());

    // A report with source 1 must not start the countdown again once it has run out.
    reply(CommandTypes::COMM_AUDIO_PROGRESS, R"({"position": 10, "source": 1})");
    EXPECT_EQ(player->awakeCountdown, 0);
}

// Each reply meets one half of the condition: the first has source 2 but another path, the second
// has the right path but source 1. Neither may hold the display.
TEST_F(MusicPlayerTest, APlayReplyOfAnotherSongKeepsTheDisplayFree) {
    queue({"a.mp3"}, 0);
    for (const Json& body : {Json{{"source", 2}, {"path", "/music/other.mp3"}},
                             Json{{"source", 1}, {"path", "/music/a.mp3"}}})
        reply(CommandTypes::COMM_AUDIO_PLAY, body);
    EXPECT_FALSE(world.session.display.awake());
}

// Speaker 3 is left out between 2 and 4. It still gets its entry with volume and region 0, so the
// positions do not shift: channels[2] is channel 3 and speaker 4 stays at index 3.
TEST(MusicPlayerOptions, AMissingSpeakerOptionReadsZero) {
    ItemRecord record;
    record.id = 1;
    record.options = Json{{"spk1_volume", 80},   {"spk1_region_id", 3}, {"spk2_volume", 70},
                          {"spk2_region_id", 4}, {"spk4_volume", 60},   {"input2_title", "Radio"}};
    const MusicPlayer player(std::move(record));
    ASSERT_EQ(player.channels.size(), 4u);
    EXPECT_EQ(player.channels[2].volume, 0);
    EXPECT_EQ(player.channels[2].regionId, 0);
    EXPECT_EQ(player.channels[2].channel, 3);
    EXPECT_EQ(player.channels[3].volume, 60);
    EXPECT_EQ(player.volume.getInputName(2), "Radio");

    // A value of the wrong type ends the reading without an exception from the constructor.
    // Speaker 1 is kept, speaker 2 is not added, and the input titles, which are read after the
    // speakers, are never reached, so input 1 has its built-in name instead of "TV".
    ItemRecord mistyped;
    mistyped.options = Json{{"spk1_volume", 80}, {"spk2_volume", "loud"}, {"input1_title", "TV"}};
    const MusicPlayer cut(std::move(mistyped));
    ASSERT_EQ(cut.channels.size(), 1u);
    EXPECT_EQ(cut.volume.getInputName(1), "ورودی 1");
}

} // namespace
