/*
 * Checks the audio player commands in both directions: the JSON text they send and the fields read
 * back from replies. Outgoing commands are compared as text, with r, tick and the sender's id
 * included. The play command gets extra tests because it cuts its song list around the current
 * song and takes different fields from a song depending on the file type. Replies go through
 * parseJson and then a class's fromJson, which fills in defaults for some absent keys and throws
 * JsonReadError for the wrong types tried here.
 */
#include "core/protocol/audio/AudioCommands.h"
#include "core/protocol/audio/COMM_AUDIO_GET_INFO.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using namespace halvoro;

namespace {

// Passed to jsonTextSentBy at send time and expected as "user":77 at the end of the text.
constexpr std::int64_t kAudioCommandsSender = 77;

// Makes a command and sets its fields in one expression, so it can sit inside a table initializer.
// The command is taken by value and moved to the heap under its own concrete type, which lets the
// callback reach fields that the returned Command pointer no longer exposes.
std::shared_ptr<Command> filled(auto command, auto fill) {
    auto made = std::make_shared<decltype(command)>(std::move(command));
    fill(*made);
    return made;
}

TEST(AudioCommands, EachWritesItsKeysInOrderAndIsEnciphered) {
    COMM_AUDIO_PLAY pushed(2);
    pushed.key = 4321;
    // Constructor order and key order can differ: COMM_AUDIO_PLAY_MODE(2, 1, 0) means mode 2, port
    // 1, shuffle 0, while shuffle comes before port in the text. A play command that was given no
    // list sends listArray as null, not []. COMM_AUDIO_DOWNLOAD starts with r at 0 where the other
    // rows show -1, and COMM_AUDIO_SYNC places r between its own keys.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_AUDIO_PLAY>(3), CommandTypes::COMM_AUDIO_PLAY,
         R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":null,"port":3,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":0,"path":"","cover":"","name":"","source":1,"dir":"","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_GET_INFO>(2), CommandTypes::COMM_AUDIO_GET_INFO,
         R"({"port":2,"r":-1,"tick":0,"user":77})"},
        {filled(COMM_AUDIO_PAUSE(), [](auto& c) { c.port = 2; }), CommandTypes::COMM_AUDIO_PAUSE,
         R"({"port":2,"r":-1,"tick":0,"user":77})"},
        {filled(COMM_AUDIO_RESUME(), [](auto& c) { c.port = 1; }), CommandTypes::COMM_AUDIO_RESUME,
         R"({"id":0,"port":1,"r":-1,"tick":0,"user":77})"},
        {filled(COMM_AUDIO_SEEK(),
                [](auto& c) {
                    c.position = 640;
                    c.port = 4;
                }),
         CommandTypes::COMM_AUDIO_SEEK, R"({"position":640,"port":4,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_PROGRESS>(501, 2, 5), CommandTypes::COMM_AUDIO_PROGRESS,
         R"({"source":5,"position":1,"path":"","id":501,"port":2,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_SET_OPTIONS>(
             1,
             SoundLevels{.treble = 9, .bass = 7, .input = 2, .master = 31, .ch = {10, 20, 30, 40}}),
         CommandTypes::COMM_AUDIO_SET_OPTIONS,
         R"({"treble":9,"bass":7,"input":2,"master":31,"ch1":10,"ch2":20,"ch3":30,"ch4":40,"port":1,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_NEXT>(0, 3), CommandTypes::COMM_AUDIO_NEXT,
         R"({"next":0,"port":3,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_PLAY_MODE>(2, 1, 0), CommandTypes::COMM_AUDIO_PLAY_MODE,
         R"({"playMode":2,"shuffle":0,"port":1,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_SYNC>(1, true, std::vector<std::int64_t>{601, 602}),
         CommandTypes::COMM_AUDIO_SYNC,
         R"({"port":1,"sync":true,"r":-1,"syncedPlayers":[601,602],"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_SYNC>(2, false, std::vector<std::int64_t>{}),
         CommandTypes::COMM_AUDIO_SYNC,
         R"({"port":2,"sync":false,"r":-1,"syncedPlayers":[],"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_DOWNLOAD>(9001, "/music/a.mp3", "Artist - Song", 2),
         CommandTypes::COMM_AUDIO_DOWNLOAD,
         R"({"id":9001,"url":"/music/a.mp3","name":"Artist - Song","port":2,"r":0,"tick":0,"user":77})"},
        {filled(COMM_AUDIO_STOP_STREAM(),
                [](auto& c) {
                    c.id = 501;
                    c.port = 2;
                }),
         CommandTypes::COMM_AUDIO_STOP_STREAM, R"({"id":501,"port":2,"r":-1,"tick":0,"user":77})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        EXPECT_EQ(c.command->jsonTextSentBy(kAudioCommandsSender), c.json);
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

TEST(AudioCommands, PlayModeButtonCyclesRepeatAllRepeatOneListShuffle) {
    // The button steps from 0 to 1 to 2, then to shuffle, then back to 0. Shuffle has no playMode
    // number of its own in the request: from 2 it is playMode 0 with shuffle 1. On the way in, 3
    // is the shuffle state, and an unknown value such as 7 restarts the cycle just as 3 does.
    const struct {
        std::int64_t current;
        std::int64_t playMode;
        std::int64_t shuffle;
    } cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 0, 1}, {3, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        const COMM_AUDIO_PLAY_MODE mode = COMM_AUDIO_PLAY_MODE::afterMode(c.current, 2);
        EXPECT_EQ(mode.playMode, c.playMode) << c.current;
        EXPECT_EQ(mode.shuffle, c.shuffle) << c.current;
        // The second argument of afterMode is the port, which passes through untouched.
        EXPECT_EQ(mode.port, 2);
    }
}

// Both ends are included, so ids(1, 5) holds five values. to must not be less than from - 1: the
// difference is turned into an unsigned size, and a negative one would ask for a huge vector.
std::vector<std::int64_t> ids(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> out(std::size_t(to - from + 1));
    std::iota(out.begin(), out.end(), from);
    return out;
}

// The window reaches up to 24 entries before the current song and 23 after it. For 1050, at
// position 50, that is positions 26 to 73, 48 ids in total. Near an end it is clipped, not
// shifted: 1010 gets 1000 to 1033 and 1090 gets 1066 to 1099, 34 ids each.
TEST(AudioCommands, PlayListIsCutAroundTheCurrentSong) {
    // Ids 1000 to 1099: the id at position p is 1000 + p.
    const struct {
        // An id that isn't found gives the same result as position -1 would: the window then ends
        // at -1 + 23 = 22, so the first 23 songs are sent.
        std::int64_t current;
        std::vector<std::int64_t> sent;
    } cases[] = {
        {1050, ids(1026, 1073)},
        {1010, ids(1000, 1033)},
        {1090, ids(1066, 1099)},
        {5, ids(1000, 1022)}, // not in the list
    };
    for (const auto& c : cases) {
        COMM_AUDIO_PLAY play(1);
        // prepareList looks for the current song by onlineSongId, so both this and the list have
        // to be set before the call.
        play.onlineSongId = c.current;
        play.listArray = ids(1000, 1099);
        EXPECT_EQ(play.prepareList(), c.sent) << c.current;
    }
    // onlineSongId keeps its starting value 0, which isn't among 1 to 5. The five songs still come
    // back whole because they fit in the 23 sent for an unknown song.
    COMM_AUDIO_PLAY shortList(1);
    shortList.listArray = ids(1, 5);
    EXPECT_EQ(shortList.prepareList(), ids(1, 5));
    // With no list set, the result is an empty vector, not an error.
    EXPECT_TRUE(COMM_AUDIO_PLAY(1).prepareList().empty());
}

// The second argument, 999, supplies the size for mp3 and wav_pcm. mp3_sd, wav_pcm_sd and
// mp3_server send the song's own 4096, and the stream, online and other types send 0. Sound format
// fields go out for wav_pcm and wav_stream, the UDP port for wav_stream and the server folder for
// wav_online.
TEST(AudioCommands, PlayIsFilledFromTheSongByItsFileType) {
    SongFile song;
    song.path = "/1:/Pop/Track.mp3";
    song.name = "Track.mp3";
    song.size = 4096;
    // Equal to the sender's id, so in the mp3_server row the 77 under "id" comes from here and the
    // 77 under "user" does not.
    song.id = 77;
    song.listId = 12;
    // The enumerator goes out as the number 3 under "listType".
    song.listType = SongListType::album;
    song.imageSize = 300;
    song.cover = "http://covers/77.jpg";
    song.sampleRate = 16000;
    song.bitPerSample = 16;
    song.channels = 1;
    song.udpPort = 50124;
    song.serverFolder = "recordings/9";
    // Every case starts from the same song; only what its type takes is sent.
    const struct {
        // source follows the type too: 1 for mp3_sd, wav_pcm_sd and other, 2 for mp3 and wav_pcm,
        // 5 for mp3_server, 6 for wav_stream and 7 for wav_online. mp3_server is the one row that
        // takes ids, cover, name and tagSize: the song's id fills both id and onlineSongId, and
        // the image size 300 becomes tagSize. Its dir stays empty.
        FileType type;
        const char* json;
    } cases[] =
        {
            {FileType::mp3_sd,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":4096,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":1,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::wav_pcm_sd,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":4096,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":1,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::mp3_server,
             R"({"id":77,"onlineSongId":77,"listId":12,"listType":3,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":4096,"path":"/1:/Pop/Track.mp3","cover":"http://covers/77.jpg","name":"Track.mp3","source":5,"dir":"","buff":0,"tag":0,"fileSize":0,"tagSize":300,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::mp3,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":999,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":2,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::wav_pcm, R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":999,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":2,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":1,"sampleRate":16000,"bitPerSample":16,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::wav_stream,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":0,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":6,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":1,"sampleRate":16000,"bitPerSample":16,"udpPort":50124,"serverFolder":"","r":-1,"tick":0,"user":77})"},
            {FileType::wav_online,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":0,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":7,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"recordings/9","r":-1,"tick":0,"user":77})"},
            {FileType::other,
             R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],"port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,"size":0,"path":"/1:/Pop/Track.mp3","cover":"","name":"","source":1,"dir":"/1:/Pop/","buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"","r":-1,"tick":0,"user":77})"},
        };
    for (const auto& c : cases) {
        song.fileType = c.type;
        // A new command for each row keeps fields set for one type from leaking into the next
        // text.
        COMM_AUDIO_PLAY play(2);
        // After initWithSongFile the list is present but empty, so listArray reads [] here and
        // null for a play command that was just constructed.
        EXPECT_EQ(play.initWithSongFile(song, 999).jsonTextSentBy(kAudioCommandsSender), c.json);
    }
}

// dir is the path with the name removed wherever it occurs, not just at the end: taking "a" out of
// "/1:/band/a" also shortens "band" to "bnd".
TEST(AudioCommands, PlayDirDropsEveryOccurrenceOfTheName) {
    SongFile song;
    song.fileType = FileType::mp3_sd;
    song.name = "a";
    song.path = "/1:/band/a";
    COMM_AUDIO_PLAY play(1);
    EXPECT_EQ(play.initWithSongFile(song).dir, "/1:/bnd/");
    // An empty name removes nothing, so the whole path, last part included, becomes dir.
    song.name.clear();
    EXPECT_EQ(COMM_AUDIO_PLAY(1).initWithSongFile(song).dir, "/1:/band/a");
}

TEST(AudioCommands, PlayReportReadsDefaultsAndDecodesBlanks) {
    // r is the one key given, and its 0 must stay distinct from the -1 that an absent r produces
    // further down.
    const COMM_AUDIO_PLAY bare = COMM_AUDIO_PLAY::fromJson(parseJson(R"({"r":0})"));
    EXPECT_EQ(bare.port, 1);
    EXPECT_EQ(bare.source, 1);
    // ASSERT stops the test here if the list is unset, because the next line dereferences the
    // optional.
    ASSERT_TRUE(bare.listArray.has_value());
    EXPECT_TRUE(bare.listArray->empty());
    EXPECT_EQ(bare.r, 0);
    EXPECT_EQ(bare.key, 0);

    // Null is treated like an absent key: listArray becomes an empty list and size becomes 0.
    // channels holds a string and still doesn't throw, since fromJson doesn't look at that key,
    // and udpPort 9 is ignored for the same reason. The %20 in the name is decoded to a space.
    const COMM_AUDIO_PLAY report = COMM_AUDIO_PLAY::fromJson(parseJson(
        R"({"port":2,"key":4321,"source":2,"path":"C:/m/a.mp3","name":"Blue%20Moon","buff":8,"tag":55,"listArray":null,"size":null,"channels":"x","udpPort":9,"tick":12})"));
    EXPECT_EQ(report.port, 2);
    EXPECT_EQ(report.key, 4321);
    EXPECT_EQ(report.source, 2);
    EXPECT_EQ(report.path, "C:/m/a.mp3");
    EXPECT_EQ(report.name, "Blue Moon");
    EXPECT_EQ(report.buff, 8);
    EXPECT_EQ(report.tag, 55);
    EXPECT_EQ(report.size, 0);
    EXPECT_TRUE(report.listArray->empty());
    EXPECT_EQ(report.channels, 0) << "stream keys are not read";
    EXPECT_EQ(report.udpPort, 0);
    EXPECT_EQ(report.r, -1);
    EXPECT_EQ(report.tick, 12);

    // Unlike null, a value of the wrong type is refused: a number in quotes, a fraction for an
    // integer, a number for a name, a list with one bad element, an object for a list, and an
    // array as the whole document.
    for (const char* body :
         {R"({"key":"1"})", R"({"source":2.5})", R"({"name":3})", R"({"listArray":[1,"2"]})",
          R"({"listArray":{}})", R"({"r":"0"})", "[]"})
        EXPECT_THROW(COMM_AUDIO_PLAY::fromJson(parseJson(body)), json::JsonReadError) << body;
}

TEST(AudioCommands, GetInfoReplyReadsDefaults) {
    // playMode falls back to 1 while playState falls back to 0, so the two can't share one
    // default. hasBT counts as true unless the reply says otherwise.
    const COMM_AUDIO_GET_INFO bare = COMM_AUDIO_GET_INFO::fromJson(parseJson(R"({"port":1})"));
    EXPECT_EQ(bare.source, 1);
    EXPECT_EQ(bare.position, 1);
    EXPECT_EQ(bare.playMode, 1);
    EXPECT_EQ(bare.playState, 0);
    EXPECT_TRUE(bare.hasBT);
    // An absent volume stays empty instead of turning into zero levels, so a caller can tell "not
    // reported" from "silent".
    EXPECT_FALSE(bare.volume.hasValue());
    EXPECT_TRUE(bare.syncedPlayers.empty());
    EXPECT_TRUE(bare.syncSupportItems.empty());
    EXPECT_EQ(bare.syncedItem, -1);
    EXPECT_FALSE(bare.sync);
    EXPECT_EQ(bare.r, -1);

    // The values differ from the defaults checked above, so a key that stops being read shows up
    // as a failure.
    const COMM_AUDIO_GET_INFO full = COMM_AUDIO_GET_INFO::fromJson(parseJson(
        R"({"source":5,"position":420,"path":"/1:/a.mp3","name":"Two%20Words","cover":"c","id":7,"onlineSongId":8,"sourceIp":3232235777,"playState":2,"playMode":0,"shuffle":1,"port":2,"volume":{"master":20},"hasBT":false,"ssp":4,"syncedPlayers":[601],"syncSupportItems":[601,602],"syncedItem":600,"sync":true,"r":0,"tick":9})"));
    EXPECT_EQ(full.source, 5);
    EXPECT_EQ(full.position, 420);
    EXPECT_EQ(full.path, "/1:/a.mp3");
    EXPECT_EQ(full.name, "Two Words");
    EXPECT_EQ(full.cover, "c");
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.onlineSongId, 8);
    EXPECT_EQ(full.playState, 2);
    EXPECT_EQ(full.playMode, 0);
    EXPECT_EQ(full.shuffle, 1);
    EXPECT_EQ(full.port, 2);
    ASSERT_TRUE(full.volume.hasValue());
    // volume is held as a JSON value, so this compares documents and not their text.
    EXPECT_EQ(*full.volume, parseJson(R"({"master":20})"));
    EXPECT_FALSE(full.hasBT);
    EXPECT_EQ(full.ssp, 4);
    EXPECT_EQ(full.syncedPlayers, (std::vector<std::int64_t>{601}));
    EXPECT_EQ(full.syncSupportItems, (std::vector<std::int64_t>{601, 602}));
    EXPECT_EQ(full.syncedItem, 600);
    EXPECT_TRUE(full.sync);
    EXPECT_EQ(full.r, 0);
    EXPECT_EQ(full.tick, 9);

    // Booleans and integers aren't interchangeable: hasBT 1 and sync 0 throw, and so does true
    // inside a list of ids. sourceIp has to be a number, as in the full reply above; dotted text
    // throws.
    for (const char* body : {R"({"sourceIp":"10.0.0.1"})", R"({"volume":3})", R"({"hasBT":1})",
                             R"({"syncedPlayers":[true]})", R"({"sync":0})", R"({"port":"1"})"})
        EXPECT_THROW(COMM_AUDIO_GET_INFO::fromJson(parseJson(body)), json::JsonReadError) << body;
}

TEST(AudioCommands, ProgressNextAndPlayModeReplies) {
    const COMM_AUDIO_PROGRESS progress =
        COMM_AUDIO_PROGRESS::fromJson(parseJson(R"({"source":1,"position":500,"id":3,"r":0})"));
    // The play report falls back to port 1 instead, so the two readers can't share a default.
    EXPECT_EQ(progress.port, 0) << "a missing port reads 0";
    EXPECT_EQ(progress.position, 500);
    EXPECT_EQ(progress.source, 1);
    EXPECT_EQ(progress.id, 3);
    EXPECT_EQ(progress.path, "");
    // An empty object is accepted, which means that COMM_AUDIO_PROGRESS has no required key.
    EXPECT_EQ(COMM_AUDIO_PROGRESS::fromJson(Json::object()).r, -1);
    EXPECT_THROW(COMM_AUDIO_PROGRESS::fromJson(parseJson(R"({"path":1})")), json::JsonReadError);

    // r is left out and the reply is still read; next and port are required, as the loop below
    // shows.
    const COMM_AUDIO_NEXT next = COMM_AUDIO_NEXT::fromJson(parseJson(R"({"next":1,"port":2})"));
    EXPECT_EQ(next.next, 1);
    EXPECT_EQ(next.port, 2);
    const COMM_AUDIO_PLAY_MODE mode =
        COMM_AUDIO_PLAY_MODE::fromJson(parseJson(R"({"playMode":2,"shuffle":0,"port":1,"r":0})"));
    EXPECT_EQ(mode.playMode, 2);
    EXPECT_EQ(mode.shuffle, 0);
    EXPECT_EQ(mode.port, 1);
    EXPECT_EQ(mode.r, 0);

    for (const char* body : {R"({"port":2})", R"({"next":1})", R"({"next":"1","port":2})"})
        EXPECT_THROW(COMM_AUDIO_NEXT::fromJson(parseJson(body)), json::JsonReadError) << body;
    // playMode, shuffle and port are required, and the first three bodies leave out one each. The
    // last shows that null doesn't satisfy a required key or fall back to a default.
    for (const char* body :
         {R"({"shuffle":0,"port":1})", R"({"playMode":0,"port":1})",
          R"({"playMode":0,"shuffle":0})", R"({"playMode":0,"shuffle":0,"port":null})"})
        EXPECT_THROW(COMM_AUDIO_PLAY_MODE::fromJson(parseJson(body)), json::JsonReadError) << body;
}

} // namespace
