/*
 * Checks the readers that turn a music server's JSON entries into songs, albums, artists and
 * playlists. Four helper functions each give one valid entry, and entriesWith and entriesWithout
 * derive variants that differ in a single key. A reader gives an empty optional for an entry that
 * breaks a key's rule, and readMusicEntries uses that to drop the entry while keeping its
 * neighbours in order. File names are turned into full addresses under kEntriesBase: songs, albums
 * and artists in a folder named after the artist, playlists in a shared folder, special covers in
 * another.
 */
#include "core/model/music/MusicEntries.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

// Ends in a slash, since paths are joined straight onto it.
constexpr std::string_view kEntriesBase = "https://files.example/music/";

// The artist name and the file name both hold a space, so the expected addresses also show the
// encoding.
Json entriesSong() {
    return parseJson(R"({"id":"a1b2","index":31,"fa_title":"نوا","title":"Nava",
        "artist_name":"Sima Bina","artist_id":5,"file_size":4096,"image_size":512,
        "is_liked_by_user":1,"path":"nava 1.mp3","cover":"nava.jpg","special_cover":"wide.jpg",
        "categories":[{"id":2,"name":"Folk","fa_name":"محلی"}]})");
}

// likes and play_count are integers written as texts here; a plain number in play_count gets the
// entry skipped.
Json entriesAlbum() {
    return parseJson(R"({"id":8,"name":"Early","fa_name":"آغاز","artist_id":5,
        "artist_name":"Sima Bina","cover":"early.jpg","likes":"12","play_count":"40"})");
}

Json entriesArtist() {
    return parseJson(R"({"id":5,"name":"Sima Bina","fa_name":"سیما بینا","cover":"face.jpg",
        "special_cover":"","likes":"3","play_count":"9"})");
}

// Three spellings of a number meet in one entry: public is an integer, while likes, play_count and
// in_playlist are texts.
Json entriesPlaylist() {
    return parseJson(R"({"id":14,"name":"Calm","user_id":2,"user_name":"Ana","public":1,
        "cover":"calm.jpg","special_cover":"","likes":"0","play_count":"1","in_playlist":"2"})");
}

// Takes the entry by value, so the change stays in the copy and calls can be nested to remove
// several keys. Erasing a key that is not there does nothing.
Json entriesWithout(Json entry, const char* key) {
    entry.erase(key);
    return entry;
}

// Replaces the key's value, or adds the key when the entry lacks it.
Json entriesWith(Json entry, const char* key, const Json& value) {
    entry[key] = value;
    return entry;
}

TEST(MusicEntries, ASongEntryReadsEveryKey) {
    const auto song = readSongEntry(entriesSong(), kEntriesBase);
    ASSERT_TRUE(song);
    // The keys cross over: "id" is a text and becomes uuid, while the number in "index" becomes
    // id.
    EXPECT_EQ(song->uuid, "a1b2");
    EXPECT_EQ(song->id, 31);
    EXPECT_EQ(song->name, "نوا");
    EXPECT_EQ(song->enName, "Nava");
    EXPECT_EQ(song->artist, "Sima Bina");
    EXPECT_EQ(song->artistId, 5);
    EXPECT_EQ(song->size, 4096);
    EXPECT_EQ(song->imageSize, 512);
    EXPECT_TRUE(song->likedByUser);
    // The folder comes from artist_name and the file from path, each space becoming %20. The
    // special cover on the other hand lies in "specials", with no artist folder.
    EXPECT_EQ(song->path, "https://files.example/music/Sima%20Bina/nava%201.mp3");
    EXPECT_EQ(song->cover, "https://files.example/music/Sima%20Bina/nava.jpg");
    EXPECT_EQ(song->specialCover, "https://files.example/music/specials/wide.jpg");
    EXPECT_EQ(song->fileType, FileType::mp3_server);
    EXPECT_TRUE(song->folder);
    EXPECT_EQ(song->categories, (std::vector<MusicCategory>{{2, "Folk", "محلی"}}));
    // Leaving categories out gives an empty list; an object in its place, tried further down,
    // costs the whole entry.
    const auto bare = readSongEntry(entriesWithout(entriesSong(), "categories"), kEntriesBase);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->categories, std::vector<MusicCategory>());
}

TEST(MusicEntries, ASongWithoutAPersianTitleIsNamedByItsTitle) {
    // An empty fa_title and a missing one both fall back to title. A null one does not: it breaks
    // the entry.
    for (const Json& entry :
         {entriesWith(entriesSong(), "fa_title", ""), entriesWithout(entriesSong(), "fa_title")}) {
        const auto song = readSongEntry(entry, kEntriesBase);
        ASSERT_TRUE(song) << entry.dump();
        EXPECT_EQ(song->name, "Nava");
    }
    // An empty special cover stays empty and is not turned into the address of the folder.
    const auto plain = readSongEntry(entriesWith(entriesSong(), "special_cover", ""), kEntriesBase);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->specialCover, "");
    const auto unliked =
        readSongEntry(entriesWith(entriesSong(), "is_liked_by_user", 0), kEntriesBase);
    ASSERT_TRUE(unliked);
    EXPECT_FALSE(unliked->likedByUser);
}

// Each broken key skips its entry alone: the reader gives none for it.
TEST(MusicEntries, AnEntryBreakingAKeysRuleIsSkipped) {
    using Reader = std::function<bool(const Json&)>;
    // The four readers return different types; wrapping each as "gave a value or not" lets one
    // table hold them all.
    const Reader song = [](const Json& e) { return readSongEntry(e, kEntriesBase).has_value(); };
    const Reader album = [](const Json& e) { return readAlbumEntry(e, kEntriesBase).has_value(); };
    const Reader artist = [](const Json& e) {
        return readArtistEntry(e, kEntriesBase).has_value();
    };
    const Reader playlist = [](const Json& e) {
        return readPlaylistEntry(e, kEntriesBase).has_value();
    };
    // Each row but the last is a valid entry with one thing broken, so a refusal can be traced to
    // that key. The types are strict: "31" is no index, 1.5 is no file_size, true is no
    // is_liked_by_user, and "1.5" is no like count even though likes come as text.
    const struct {
        const char* what;
        Reader read;
        Json entry;
    } cases[] = {
        {"song id a number", song, entriesWith(entriesSong(), "id", 1)},
        {"song index a text", song, entriesWith(entriesSong(), "index", "31")},
        {"song fa_title null", song, entriesWith(entriesSong(), "fa_title", nullptr)},
        {"song without title", song, entriesWithout(entriesSong(), "title")},
        {"song without artist_name", song, entriesWithout(entriesSong(), "artist_name")},
        {"song artist_id a text", song, entriesWith(entriesSong(), "artist_id", "5")},
        {"song file_size a fraction", song, entriesWith(entriesSong(), "file_size", 1.5)},
        {"song without image_size", song, entriesWithout(entriesSong(), "image_size")},
        {"song liked a flag", song, entriesWith(entriesSong(), "is_liked_by_user", true)},
        {"song without path", song, entriesWithout(entriesSong(), "path")},
        {"song without cover", song, entriesWithout(entriesSong(), "cover")},
        {"song without special_cover", song, entriesWithout(entriesSong(), "special_cover")},
        {"song categories an object", song,
         entriesWith(entriesSong(), "categories", Json::object())},
        {"song category without fa_name", song,
         entriesWith(entriesSong(), "categories", parseJson(R"([{"id":2,"name":"Folk"}])"))},
        {"album likes not an integer", album, entriesWith(entriesAlbum(), "likes", "many")},
        {"album play_count a number", album, entriesWith(entriesAlbum(), "play_count", 40)},
        {"album artist_id a text", album, entriesWith(entriesAlbum(), "artist_id", "5")},
        {"album without fa_name", album, entriesWithout(entriesAlbum(), "fa_name")},
        {"artist without special_cover", artist, entriesWithout(entriesArtist(), "special_cover")},
        {"artist likes a fraction text", artist, entriesWith(entriesArtist(), "likes", "1.5")},
        {"artist without cover", artist, entriesWithout(entriesArtist(), "cover")},
        {"playlist without id", playlist, entriesWithout(entriesPlaylist(), "id")},
        {"playlist in_playlist not an integer", playlist,
         entriesWith(entriesPlaylist(), "in_playlist", "yes")},
        {"playlist user_name a number", playlist, entriesWith(entriesPlaylist(), "user_name", 3)},
        {"playlist without special_cover", playlist,
         entriesWithout(entriesPlaylist(), "special_cover")},
        {"not an object", song, Json::array()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(c.read(c.entry)) << c.what;
    // The untouched entries must pass, otherwise the refusals above would prove nothing about the
    // broken keys.
    EXPECT_TRUE(song(entriesSong()));
    EXPECT_TRUE(album(entriesAlbum()));
    EXPECT_TRUE(artist(entriesArtist()));
    EXPECT_TRUE(playlist(entriesPlaylist()));
}

TEST(MusicEntries, ABrokenEntryLeavesTheOthersInOrder) {
    Json second = entriesSong();
    second["index"] = 32;
    // The broken song stands in the middle, so the test sees both that reading goes on after it
    // and that the order 31, 32 holds.
    const Json list = Json::array({entriesSong(), entriesWithout(entriesSong(), "title"), second});
    const auto songs = readMusicEntries<Song>(list, kEntriesBase, readSongEntry);
    ASSERT_TRUE(songs);
    ASSERT_EQ(songs->size(), 2u);
    EXPECT_EQ((*songs)[0].id, 31);
    EXPECT_EQ((*songs)[1].id, 32);
    // A value that is not an array gives no list at all, which a caller can tell from an empty
    // list.
    EXPECT_FALSE(readMusicEntries<Song>(Json::object(), kEntriesBase, readSongEntry));
}

TEST(MusicEntries, AlbumsAndArtistsLieInTheirArtistsFolder) {
    // Both counts are removed, and the entry is still read; compare the rows above, where a count
    // that is present but malformed skips it.
    const auto album = readAlbumEntry(
        entriesWithout(entriesWithout(entriesAlbum(), "likes"), "play_count"), kEntriesBase);
    ASSERT_TRUE(album) << "likes and play counts default to \"0\"";
    EXPECT_EQ(album->id, 8);
    EXPECT_EQ(album->name, "Early");
    EXPECT_EQ(album->faName, "آغاز");
    EXPECT_EQ(album->cover, "https://files.example/music/Sima%20Bina/early.jpg");
    const auto artist = readArtistEntry(entriesArtist(), kEntriesBase);
    ASSERT_TRUE(artist);
    EXPECT_EQ(artist->id, 5);
    EXPECT_EQ(artist->faName, "سیما بینا");
    // An artist has no artist_name key, so its own name serves as the folder.
    EXPECT_EQ(artist->cover, "https://files.example/music/Sima%20Bina/face.jpg");
    EXPECT_EQ(artist->specialCover, "");
    EXPECT_FALSE(artist->following);
}

// Any value but null counts as following, 0 included.
TEST(MusicEntries, FollowingIsAnyFollowedByUserButNull) {
    // nullopt stands for leaving the key out, to keep that case apart from a key holding null.
    // Both mean not following, whereas 0 and "no" mean following.
    const std::pair<std::optional<Json>, bool> cases[] = {
        {Json(0), true},        {Json(1), true},       {Json("no"), true},
        {Json(nullptr), false}, {std::nullopt, false},
    };
    for (const auto& [value, following] : cases) {
        Json artist = entriesArtist();
        Json playlist = entriesPlaylist();
        if (value) {
            artist["followed_by_user"] = *value;
            playlist["followed_by_user"] = *value;
        }
        EXPECT_EQ(readArtistEntry(artist, kEntriesBase)->following, following) << artist.dump();
        EXPECT_EQ(readPlaylistEntry(playlist, kEntriesBase)->following, following);
    }
}

TEST(MusicEntries, APlaylistEntryReadsItsOwnerAndMembership) {
    const auto playlist = readPlaylistEntry(entriesPlaylist(), kEntriesBase);
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->id, 14);
    EXPECT_EQ(playlist->name, "Calm");
    EXPECT_EQ(playlist->userId, 2);
    EXPECT_EQ(playlist->userName, "Ana");
    EXPECT_TRUE(playlist->isPublic);
    // Any membership count above zero will do: the entry says "2" here, and "0" at the end of the
    // test gives false.
    EXPECT_TRUE(playlist->inPlaylist);
    EXPECT_EQ(playlist->cover, "https://files.example/music/playlists/calm.jpg");
    // A playlist gets by with id and special_cover. Everything else falls back to an empty, zero
    // or false value, apart from the cover, which becomes default.jpg in the playlists folder.
    const auto bare =
        readPlaylistEntry(parseJson(R"({"id":3,"special_cover":"w.jpg"})"), kEntriesBase);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->cover, "https://files.example/music/playlists/default.jpg");
    EXPECT_EQ(bare->specialCover, "https://files.example/music/specials/w.jpg");
    EXPECT_EQ(bare->name, "");
    EXPECT_EQ(bare->userId, 0);
    EXPECT_EQ(bare->userName, "");
    EXPECT_FALSE(bare->isPublic);
    EXPECT_FALSE(bare->inPlaylist);
    // Just the integer 1 makes a playlist public. The text "1" and the flag true do not, but
    // neither do they skip the entry, unlike a flag in a song's is_liked_by_user.
    const std::pair<Json, bool> publics[] = {
        {Json(1), true}, {Json("1"), false}, {Json(true), false}, {Json(0), false}};
    for (const auto& [value, isPublic] : publics)
        EXPECT_EQ(readPlaylistEntry(entriesWith(entriesPlaylist(), "public", value), kEntriesBase)
                      ->isPublic,
                  isPublic)
            << value.dump();
    EXPECT_FALSE(readPlaylistEntry(entriesWith(entriesPlaylist(), "in_playlist", "0"), kEntriesBase)
                     ->inPlaylist);
}

TEST(MusicEntries, AddressesArePercentEncodedAsWholeAddresses) {
    // Characters with a meaning in an address, such as / ? = & # and :, pass unchanged, so a "?"
    // in a file name starts a query. A percent sign becomes %25, and letters outside ASCII are
    // encoded by their UTF-8 bytes: the four letters of the folder name give eight escapes. Square
    // brackets, quotes like ' and the signs ( ) ! stay, while a tab, double quotes, angle
    // brackets, braces, | ^ ` and the backslash are escaped.
    const std::pair<const char*, const char*> cases[] = {
        {"Sima Bina/a b.mp3", "https://files.example/music/Sima%20Bina/a%20b.mp3"},
        {"سیما/x.jpg", "https://files.example/music/%D8%B3%DB%8C%D9%85%D8%A7/x.jpg"},
        {"a?b=1&c#d:e", "https://files.example/music/a?b=1&c#d:e"},
        {"50%.mp3", "https://files.example/music/50%25.mp3"},
        {"Live [2019]/a'b (1)!.mp3", "https://files.example/music/Live%20[2019]/a'b%20(1)!.mp3"},
        {"tab\t\"q\"<>{}|^`\\.mp3",
         "https://files.example/music/tab%09%22q%22%3C%3E%7B%7D%7C%5E%60%5C.mp3"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(musicFileUrl(kEntriesBase, path), url) << path;
}

TEST(MusicEntries, TheFavoritesPlaylistIsNamedByTheCaller) {
    // Built without any JSON entry: the caller supplies the name, and the cover has a fixed file
    // name in the playlists folder. Its id is 0, and the owner and the flags keep the same values
    // that a bare playlist entry gets.
    const Playlist favorites = favoritesPlaylist("My Favorites", kEntriesBase);
    EXPECT_EQ(favorites.id, 0);
    EXPECT_EQ(favorites.name, "My Favorites");
    EXPECT_EQ(favorites.cover, "https://files.example/music/playlists/favorite.jpg");
    EXPECT_EQ(favorites.specialCover, "");
    EXPECT_FALSE(favorites.following);
    EXPECT_FALSE(favorites.inPlaylist);
    EXPECT_FALSE(favorites.isPublic);
    EXPECT_EQ(favorites.userId, 0);
    EXPECT_EQ(favorites.userName, "");
}

} // namespace
