/*
 * Pins down how a Song is read from and written to JSON, how its file type and folder flag follow
 * from each other, and how it reads its bytes from disk. Reading and writing are checked against
 * literal text and against each other. Two derivations run in opposite directions and are easy to
 * mix up: prepareSong goes from name and folder flag to file type, the constructor from file type
 * to folder flag. The disk test writes its own file into a temporary directory, so it needs no
 * fixture.
 */
#include "core/model/music/Song.h"
#include "core/support/ImageFiles.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

TEST(Song, ReadsAListingEntryWithDefaults) {
    const Song bare = Song::fromJson(Json::object());
    EXPECT_EQ(bare.name, "");
    EXPECT_FALSE(bare.folder);
    EXPECT_EQ(bare.index, 0);
    const Song full = Song::fromJson(parseJson(R"({"name":"Z","folder":true,"index":5})"));
    EXPECT_EQ(full.name, "Z");
    EXPECT_TRUE(full.folder);
    EXPECT_EQ(full.index, 5);
    // A null name reads as the empty default, just like a missing key; only a value of the wrong
    // type is an error.
    const Song online =
        Song::fromJson(parseJson(R"({"id":77,"size":4096,"path":"/1:/a.mp3","name":null})"));
    EXPECT_EQ(online.id, 77);
    EXPECT_EQ(online.size, 4096);
    EXPECT_EQ(online.path, "/1:/a.mp3");
    EXPECT_EQ(online.name, "");
    // Nothing is coerced: 1 for true, a number given as text, 1.5 for a whole number and an entry
    // that is no object each throw.
    for (const char* entry : {R"({"name":7})", R"({"folder":1})", R"({"index":"2"})", "5",
                              R"({"id":"1"})", R"({"size":1.5})", R"({"path":[]})"})
        EXPECT_THROW(Song::fromJson(parseJson(entry)), json::JsonReadError) << entry;
}

TEST(Song, TypeComesFromFolderFlagThenName) {
    // The folder flag wins over the name, so a folder called Music.mp3 stays folder_sd. For files
    // the extension matches in either case and need not stand at the end: x.mp3.txt counts as
    // mp3_sd, while mp3 without its dot is other.
    const struct {
        const char* name;
        bool folder;
        FileType type;
    } cases[] = {
        {"Music.mp3", true, FileType::folder_sd}, {"A.MP3", false, FileType::mp3_sd},
        {"b.Wav", false, FileType::wav_pcm_sd},   {"x.mp3.txt", false, FileType::mp3_sd},
        {"notes.txt", false, FileType::other},    {"mp3", false, FileType::other},
    };
    for (const auto& c : cases) {
        Song song;
        song.name = c.name;
        song.folder = c.folder;
        song.prepareSong();
        EXPECT_EQ(song.fileType, c.type) << c.name;
    }
}

// A given file type decides the folder flag; without one the flag given stays.
TEST(Song, AFileTypeDecidesTheFolderFlag) {
    // Each row with a type passes the opposite of the expected flag, so a constructor that merely
    // kept the given flag would fail.
    const struct {
        std::optional<FileType> type;
        bool given;
        bool folder;
    } cases[] = {
        {FileType::mp3, true, false},        {FileType::mp3_sd, true, false},
        {FileType::wav_pcm, true, false},    {FileType::wav_pcm_sd, true, false},
        {FileType::mp3_server, false, true}, {FileType::wav_stream, false, true},
        {FileType::wav_online, false, true}, {FileType::folder_sd, false, true},
        {FileType::sd, false, true},         {FileType::other, false, true},
        {std::nullopt, true, true},          {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        const Song song("Song", c.type, c.given);
        EXPECT_EQ(song.folder, c.folder) << int(c.type.value_or(FileType::other));
        // A missing type is stored as other but keeps the given flag, whereas an explicit other
        // forces the flag to true.
        EXPECT_EQ(song.fileType, c.type.value_or(FileType::other));
        EXPECT_EQ(song.name, "Song");
    }
}

TEST(Song, FileTypeIconsAreTheAssetPictures) {
    const std::pair<FileType, const char*> cases[] = {
        {FileType::mp3, "assets/images/MusicDefault.png"},
        {FileType::mp3_server, "assets/images/File.png"},
        {FileType::sd, "assets/images/MicroSdCard.png"},
        {FileType::folder_sd, "assets/images/Folder.png"},
        {FileType::mp3_sd, "assets/images/MusicDefault.png"},
        {FileType::other, "assets/images/File.png"},
        {FileType::wav_pcm, "assets/images/MusicDefault.png"},
        {FileType::wav_pcm_sd, "assets/images/MusicDefault.png"},
        {FileType::wav_stream, "assets/images/File.png"},
        {FileType::wav_online, "assets/images/File.png"},
    };
    for (const auto& [type, icon] : cases)
        EXPECT_EQ(imagePath(fileTypeIcon(type)), QString::fromLatin1(icon)) << icon;
}

// The listing form keeps its thirteen keys, in their order, through a write and a read.
TEST(Song, TheListingFormRoundTripsItsThirteenKeysInOrder) {
    Song song;
    // The numbers and texts all differ, so if writing and reading disagreed about which key holds
    // which field, the second write would not match the first.
    song.id = 4;
    song.name = "Nava";
    song.enName = "Tune";
    song.artist = "Sima";
    song.artistId = 9;
    song.selected = true;
    song.size = 2048;
    song.folder = true;
    song.path = "/1:/Nava";
    song.isPlaying = true;
    song.index = 3;
    song.uploadPercent = 40;
    song.progress = 12;
    const Json written = song.toJson();
    // The sequence is compared, not just the set of keys: an object that sorted its keys would put
    // artist first and fail here.
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "enName", "artist", "artist_id",
                                              "selected", "size", "folder", "path", "isPlaying",
                                              "index", "uploadPercent", "progress"}));
    const Song read = Song::fromJson(written);
    EXPECT_EQ(read.toJson(), written);
    // Reading does not derive the file type: it stays other although folder is true, until
    // prepareSong is called.
    EXPECT_EQ(read.fileType, FileType::other);
    // Null under a key counts as absent, so this entry writes out exactly as a default Song does.
    const Song bare = Song::fromJson(parseJson(R"({"enName":null,"progress":null})"));
    EXPECT_EQ(bare.toJson(), Song().toJson());
    for (const char* entry : {R"({"enName":1})", R"({"artist_id":"9"})", R"({"selected":1})",
                              R"({"isPlaying":"yes"})", R"({"uploadPercent":true})"})
        EXPECT_THROW(Song::fromJson(parseJson(entry)), json::JsonReadError) << entry;
}

TEST(Song, ParentPathDropsOneTrailingSlash) {
    // An empty parent and no parent are different results. "/1:/" loses its slash, is cut at the
    // remaining one and gives an empty string; "New/" has no slash left to cut at and gives
    // nullopt, as does "/". The empty path gives an empty string all the same.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/1:/Music/New/", "/1:/Music"},
        {"/1:/Music/Old", "/1:/Music"},
        {"/1:/", ""},
        {"/1:", ""},
        {"", ""},
        {"New", std::nullopt},
        {"New/", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(Song::parentPath(path), parent) << '"' << path << '"';
}

} // namespace

TEST(Song, ReadsItsFileOfThisComputer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Song song;
    song.path = folder.filePath("a.wav").toStdString();
    QFile file(QString::fromStdString(song.path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the two zero bytes, which a plain C string would lose, so the test
    // also shows that reading does not stop at a zero byte.
    file.write(QByteArray("RIFF\0\0", 6));
    // Closing flushes the buffered bytes; until then the file on disk may be shorter than 6.
    file.close();
    EXPECT_EQ(song.getData(), QByteArray("RIFF\0\0", 6));
    EXPECT_EQ(song.getMusicSize(), 6);

    // A missing file, a directory and an empty path must all throw, so that a caller can tell
    // failure from an empty file.
    for (const std::string& path :
         {folder.filePath("gone.wav").toStdString(), folder.path().toStdString(), std::string()}) {
        song.path = path;
        EXPECT_THROW(song.getData(), SongFileError) << path;
        EXPECT_THROW(song.getMusicSize(), SongFileError) << path;
    }
    // The loop ended on the empty path, which is found in every message, so the missing file is
    // set again before the message is searched for it.
    song.path = folder.filePath("gone.wav").toStdString();
    try {
        song.getData();
    } catch (const SongFileError& error) {
        EXPECT_NE(std::string(error.what()).find(song.path), std::string::npos) << error.what();
    }
}
