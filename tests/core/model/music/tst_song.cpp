#include "core/model/music/Song.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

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
    for (const char* entry : {R"({"name":7})", R"({"folder":1})", R"({"index":"2"})", "5"})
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
