#include "core/model/music/Song.h"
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
    const Song online =
        Song::fromJson(parseJson(R"({"id":77,"size":4096,"path":"/1:/a.mp3","name":null})"));
    EXPECT_EQ(online.id, 77);
    EXPECT_EQ(online.size, 4096);
    EXPECT_EQ(online.path, "/1:/a.mp3");
    EXPECT_EQ(online.name, "");
    for (const char* entry : {R"({"name":7})", R"({"folder":1})", R"({"index":"2"})", "5",
                              R"({"id":"1"})", R"({"size":1.5})", R"({"path":[]})"})
        EXPECT_THROW(Song::fromJson(parseJson(entry)), json::JsonReadError) << entry;
}

TEST(Song, KindComesFromFolderFlagThenName) {
    using K = Song::Kind;
    const struct {
        const char* name;
        bool folder;
        K kind;
    } cases[] = {
        {"Music.mp3", true, K::folder}, {"A.MP3", false, K::mp3},       {"b.Wav", false, K::wav},
        {"x.mp3.txt", false, K::mp3},   {"notes.txt", false, K::other}, {"mp3", false, K::other},
    };
    for (const auto& c : cases) {
        Song song;
        song.name = c.name;
        song.folder = c.folder;
        song.prepareSong();
        EXPECT_EQ(song.kind, c.kind) << c.name;
    }
}

TEST(Song, ParentPathDropsOneTrailingSlash) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/1:/Music/New/", "/1:/Music"},
        {"/1:/Music/Old", "/1:/Music"},
        {"/1:/", ""},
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
    file.write(QByteArray("RIFF\0\0", 6));
    file.close();
    EXPECT_EQ(song.getData(), QByteArray("RIFF\0\0", 6));
    EXPECT_EQ(song.getMusicSize(), 6);

    for (const std::string& path :
         {folder.filePath("gone.wav").toStdString(), folder.path().toStdString(), std::string()}) {
        song.path = path;
        EXPECT_THROW(song.getData(), SongFileError) << path;
        EXPECT_THROW(song.getMusicSize(), SongFileError) << path;
    }
    song.path = folder.filePath("gone.wav").toStdString();
    try {
        song.getData();
    } catch (const SongFileError& error) {
        EXPECT_NE(std::string(error.what()).find(song.path), std::string::npos) << error.what();
    }
}
