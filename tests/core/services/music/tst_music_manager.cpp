/*
 * Checks which requests MusicManager sends and what it makes of the replies, without a network.
 * The fake gateway keeps a request in `waiting` until the test calls reply(), so a test can look
 * at the endpoint and query first and then choose the answer, where std::nullopt stands for no
 * reply. Paged calls share a page model that carries the page number, the records, their views and
 * the end of the list from one call to the next. The helpers at the top build the JSON replies and
 * the part of the query that many requests have in common.
 */
#include "core/services/music/MusicManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/FakeServerGateway.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;

namespace {

using ManagerQuery = ServerGateway::Query;
// Views are plain ints here, so paging can be checked without any screen objects.
template <typename T> using ManagerPages = PaginateModel<T, int>;
// Relative covers are joined to this base, as the favourites test shows with
// playlists/favorite.jpg.
constexpr const char* kManagerBase = "https://files.example/music/";

// A page model whose views are the records' ids, as a screen's builder would make them.
template <typename T> std::shared_ptr<ManagerPages<T>> managerPages(int page = 1) {
    // A start page other than 1 lets a test tell a page that stayed where it was from one that was
    // reset to the beginning.
    auto pages = std::make_shared<ManagerPages<T>>();
    pages->page = page;
    return pages;
}

// The cast narrows a 64-bit id to int, which is fine only for the small ids used here.
template <typename T> int managerView(const T& record) {
    return int(record.id);
}

// `count` 0 builds the empty page that ends a list. "id" is a text such as "u0", while the number
// that arrives as Song::id comes from "index": with `firstIndex` 1, three songs get the ids 1, 2
// and 3.
QByteArray managerSongsReply(int count, std::int64_t firstIndex = 1) {
    Json data = Json::array();
    for (int n = 0; n < count; ++n)
        data.push_back(Json{{"id", "u" + std::to_string(n)},
                            {"index", firstIndex + n},
                            {"title", "Song"},
                            {"artist_name", "Sima"},
                            {"artist_id", 5},
                            {"file_size", 10},
                            {"image_size", 1},
                            {"is_liked_by_user", 0},
                            {"path", "s.mp3"},
                            {"cover", "s.jpg"},
                            {"special_cover", ""}});
    // Songs arrive under "songs", whereas playlists and artists arrive under "content", hence the
    // separate helper below.
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {"songs", {{"data", data}}}}.dump());
}

// `extra` is merged at the top level after the defaults, so it can add "hasFavorite" and can also
// replace "msg" to turn the reply into a refusal.
QByteArray managerContentReply(const Json& data, const Json& extra = Json::object()) {
    Json reply{{"msg", "ok"}, {"content", {{"data", data}}}};
    reply.update(extra);
    return QByteArray::fromStdString(reply.dump());
}

Json managerPlaylist(std::int64_t id) {
    return Json{{"id", id}, {"name", "List"}, {"special_cover", ""}};
}

Json managerArtist(std::int64_t id) {
    return Json{{"id", id},
                {"name", "Sima"},
                {"fa_name", "سیما"},
                {"cover", "f.jpg"},
                {"special_cover", ""}};
}

// A plain "newest" songs request's query: the type and its three flags off, then `rest`.
ManagerQuery managerNewestSongs(const ManagerQuery& rest) {
    // The query is a list of pairs and is compared in order, so `rest` must name its parameters in
    // the order they are sent.
    ManagerQuery query{{"type", "newest"},
                       {"only_specials", "0"},
                       {"only_favorites", "0"},
                       {"only_new_musics", "0"}};
    query.insert(query.end(), rest.begin(), rest.end());
    return query;
}

// Every request's parameters, keys in the order sent.
TEST(MusicManager, SendsTheParametersOfEachRequestInOrder) {
    using Call = std::function<void(const MusicManager&)>;
    // A generic lambda lets the same builder serve songs, playlists, artists and albums. The
    // replies never come in this test, so it is not run.
    const auto noView = [](const auto& record) { return managerView(record); };
    const struct {
        const char* what;
        Call call;
        Urls endpoint;
        ManagerQuery query;
    } cases[] = {
        {"songs alone",
         [](const MusicManager& m) { m.getSongs({.sort = MusicSortType::newest}, {}); },
         Urls::getSongs, managerNewestSongs({{"limitation", "24"}})},
        {"songs paged with every flag, id 0 and a name",
         [noView](const MusicManager& m) {
             // For songs an id of 0 is a real value and is sent as "0". The page comes from the
             // page model and stands before the limitation.
             m.getSongs<int>({.sort = MusicSortType::top,
                              .id = 0,
                              .name = "nava",
                              .onlyFavorites = true,
                              .onlyNewMusics = true,
                              .onlySpecials = true},
                             managerPages<Song>(3), noView);
         },
         Urls::getSongs,
         {{"type", "top"},
          {"only_specials", "1"},
          {"only_favorites", "1"},
          {"only_new_musics", "1"},
          {"page", "3"},
          {"limitation", "24"},
          {"id", "0"},
          {"name", "nava"}}},
        {"songs of a playlist and an artist: the playlist only",
         [](const MusicManager& m) {
             // With several lists given, one wins and the others are left out of the query
             // entirely: the playlist before the artist, the artist before the album.
             m.getSongs(
                 {.sort = MusicSortType::newest, .albumId = 4, .artistId = 5, .playlistId = 6}, {});
         },
         Urls::getSongs, managerNewestSongs({{"limitation", "24"}, {"playlist_id", "6"}})},
        {"songs of an artist and an album: the artist only",
         [](const MusicManager& m) {
             m.getSongs({.sort = MusicSortType::newest, .albumId = 4, .artistId = 5}, {});
         },
         Urls::getSongs, managerNewestSongs({{"limitation", "24"}, {"artist_id", "5"}})},
        {"songs of an album",
         [](const MusicManager& m) {
             m.getSongs({.sort = MusicSortType::newest, .albumId = 4}, {});
         },
         Urls::getSongs, managerNewestSongs({{"limitation", "24"}, {"album_id", "4"}})},
        {"playlists of a song, with favourites",
         [](const MusicManager& m) {
             // The limitation of 6 replaces the usual 24. `favoritesName` is absent from the
             // expected query: it is used only for the entry built from the reply.
             m.getPlayLists({.sort = MusicSortType::mine,
                             .limitation = 6,
                             .name = "calm",
                             .songId = "a1b2",
                             .onlySpecials = true,
                             .withFavorites = true,
                             .favoritesName = "My Favorites"},
                            {});
         },
         Urls::getPlaylists,
         {{"type", "mine"},
          {"only_specials", "1"},
          {"with_favorites", "1"},
          {"song_id", "a1b2"},
          {"limitation", "6"},
          {"name", "calm"}}},
        {"playlists paged",
         [noView](const MusicManager& m) {
             m.getPlayLists<int>({.sort = MusicSortType::exclusive}, managerPages<Playlist>(2),
                                 noView);
         },
         Urls::getPlaylists,
         {{"type", "exclusive"},
          {"only_specials", "0"},
          {"with_favorites", "0"},
          {"page", "2"},
          {"limitation", "24"}}},
        {"artists with id 0",
         [noView](const MusicManager& m) {
             // Unlike for songs, an artist id of 0 means no id and the parameter is left out.
             m.getArtists<int>({.sort = MusicSortType::top, .id = 0, .name = "sima"},
                               managerPages<Artist>(), noView);
         },
         Urls::getArtists,
         {{"type", "top"},
          {"only_specials", "0"},
          {"page", "1"},
          {"limitation", "24"},
          {"name", "sima"}}},
        {"one artist, twelve to a page, featured",
         [noView](const MusicManager& m) {
             m.getArtists<int>(
                 {.sort = MusicSortType::popular, .id = 5, .limitation = 12, .onlySpecials = true},
                 managerPages<Artist>(), noView);
         },
         Urls::getArtists,
         {{"type", "popular"},
          {"only_specials", "1"},
          {"page", "1"},
          {"limitation", "12"},
          {"id", "5"}}},
        {"albums of an artist, searched: always top",
         [noView](const MusicManager& m) {
             // Albums send no "only_specials", and their type is "top" although the call gives no
             // sort.
             m.getAlbums<int>({.artistId = 5, .name = "early"}, managerPages<Album>(4), noView);
         },
         Urls::getAlbums,
         {{"type", "top"},
          {"page", "4"},
          {"limitation", "24"},
          {"name", "early"},
          {"artist_id", "5"}}},
    };
    for (const auto& c : cases) {
        // A new gateway for each row keeps `waiting[0]` the request of that row.
        FakeServerGateway server;
        c.call(MusicManager(server, kManagerBase));
        // This one is an ASSERT because the lines below index `waiting`. `what` names the failing
        // row.
        ASSERT_EQ(server.waiting.size(), 1u) << c.what;
        EXPECT_EQ(server.waiting[0].endpoint, c.endpoint) << c.what;
        EXPECT_EQ(server.waiting[0].query, c.query) << c.what;
        EXPECT_TRUE(server.waiting[0].withToken) << c.what;
    }
}

// Songs carry the list they came from; a playlist wins over an artist, an artist over an album.
TEST(MusicManager, SongsCarryTheKindAndIdOfTheirList) {
    // The rows go from the strongest source to the weakest. `onlyFavorites` decides only when no
    // album, artist or playlist is given, and a query by song id gives the kind `song` with a list
    // id of 0, not 9.
    const struct {
        SongsQuery query;
        SongListType type;
        std::int64_t listId;
    } cases[] = {
        {{.albumId = 4, .artistId = 5, .playlistId = 6}, SongListType::playlist, 6},
        {{.albumId = 4, .artistId = 5, .onlyFavorites = true}, SongListType::artist, 5},
        {{.albumId = 4, .onlyFavorites = true}, SongListType::album, 4},
        {{.onlyFavorites = true}, SongListType::favorite, 0},
        {{.id = 9}, SongListType::song, 0},
    };
    for (const auto& c : cases) {
        FakeServerGateway server;
        std::vector<Song> got;
        // The manager is a temporary and is gone before reply() runs, so handling a reply must not
        // rely on the manager still being alive.
        MusicManager(server, kManagerBase).getSongs(c.query, [&](std::vector<Song> songs) {
            got = std::move(songs);
        });
        server.reply(managerSongsReply(2));
        // The size is checked first, since a loop over an empty result would pass without checking
        // anything.
        ASSERT_EQ(got.size(), 2u);
        for (const Song& song : got) {
            EXPECT_EQ(song.listType, c.type);
            EXPECT_EQ(song.listId, c.listId);
            EXPECT_EQ(song.fileType, FileType::mp3_server);
        }
    }
}

// A short page does not end the list; an empty one does, and then nothing more is sent.
TEST(MusicManager, PagesUntilAnEmptyPageAndThenSendsNothing) {
    FakeServerGateway server;
    const MusicManager manager(server, kManagerBase);
    // The same model goes into all three calls. It is the only place where the position is kept,
    // as the manager itself is const.
    auto pages = managerPages<Song>();
    std::vector<int> built;
    // The builder notes its calls, which shows that it ran once for each record and in the order
    // of the list.
    const auto build = [&built](const Song& song) {
        built.push_back(int(song.id));
        return int(song.id);
    };
    std::vector<std::size_t> completed;
    const auto done = [&completed](std::vector<Song> songs) { completed.push_back(songs.size()); };
    manager.getSongs<int>({}, pages, build, done);
    server.reply(managerSongsReply(3, 1));
    // The page moves on only after a page with records has arrived, so it always names the next
    // page to ask for.
    EXPECT_EQ(pages->page, 2);
    EXPECT_FALSE(pages->noMore);
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pages->views, built);

    manager.getSongs<int>({}, pages, build, done);
    ASSERT_EQ(server.waiting.size(), 1u) << "a page of 3 does not end paging";
    // Index 4 is the page: the type and the three flags stand before it.
    EXPECT_EQ(server.waiting[0].query[4], (std::pair<std::string, std::string>("page", "2")));
    // The empty page sets `noMore` but leaves the page at 2 and keeps the three records already
    // loaded.
    server.reply(managerSongsReply(0));
    EXPECT_TRUE(pages->noMore);
    EXPECT_EQ(pages->page, 2);
    EXPECT_EQ(pages->models.size(), 3u);

    // The third call sends nothing, yet it still calls `done` with an empty list. A caller waiting
    // for completion is thus not left hanging, which gives the last 0 in {3, 0, 0}.
    manager.getSongs<int>({}, pages, build, done);
    EXPECT_TRUE(server.waiting.empty()) << "no traffic once the list has ended";
    EXPECT_EQ(completed, (std::vector<std::size_t>{3, 0, 0}));
}

// A failed or unreadable reply leaves the page to be asked again; a refused one ends the list.
TEST(MusicManager, AFailedPageIsAskedAgainWhileARefusedOneEndsTheList) {
    // What separates the rows is whether the service gave a verdict. A readable "msg" other than
    // "ok" ends the list, even when records come with it, and those records are dropped. No reply,
    // text that is not JSON, or an "ok" without a proper list leaves it open.
    const struct {
        const char* what;
        std::optional<QByteArray> body;
        bool noMore;
    } cases[] = {
        {"no reply", std::nullopt, false},
        {"not JSON", QByteArray("<html>"), false},
        {"no list", QByteArray(R"({"msg":"ok"})"), false},
        {"list not a list", QByteArray(R"({"msg":"ok","content":{"data":{}}})"), false},
        {"refused", QByteArray(R"({"msg":"error","content":{"data":[]}})"), true},
        {"refused with records",
         managerContentReply(Json::array({managerArtist(1)}), {{"msg", "no"}}), true},
    };
    for (const auto& c : cases) {
        FakeServerGateway server;
        // Starting at page 2 shows both possible mistakes: moving on to 3 and falling back to 1.
        auto pages = managerPages<Artist>(2);
        // The callback gets an empty list in all these cases, so a flag of its own is needed to
        // tell that from no call at all.
        bool completed = false;
        MusicManager(server, kManagerBase)
            .getArtists<int>({}, pages, managerView<Artist>, [&](std::vector<Artist> artists) {
                completed = true;
                EXPECT_TRUE(artists.empty()) << c.what;
            });
        server.reply(c.body);
        EXPECT_TRUE(completed) << c.what;
        EXPECT_EQ(pages->noMore, c.noMore) << c.what;
        EXPECT_EQ(pages->page, 2) << c.what;
        EXPECT_TRUE(pages->models.empty()) << c.what;
    }
}

// The favourites are an extra entry with id 0 in front of the service's own playlists, so
// playlists 7 and 8 become 0, 7, 8.
TEST(MusicManager, FavouritesComeFirstWhenTheServiceHasThem) {
    const struct {
        const char* what;
        Json extra;
        std::vector<std::int64_t> ids;
        // When favourites were asked for, "hasFavorite" must be a boolean. If it is absent or a
        // number, the whole page counts as failed: no playlists are delivered and the page stays
        // at 1, to be asked again.
        bool failed;
    } cases[] = {
        {"has favourites", {{"hasFavorite", true}}, {0, 7, 8}, false},
        {"has none", {{"hasFavorite", false}}, {7, 8}, false},
        {"does not say", Json::object(), {}, true},
        {"says it as a number", {{"hasFavorite", 1}}, {}, true},
    };
    for (const auto& c : cases) {
        FakeServerGateway server;
        auto pages = managerPages<Playlist>();
        std::vector<Playlist> got;
        MusicManager(server, kManagerBase)
            .getPlayLists<int>(
                {.withFavorites = true, .favoritesName = "علاقه‌مندی‌ها"}, pages,
                managerView<Playlist>,
                [&](std::vector<Playlist> playlists) { got = std::move(playlists); });
        server.reply(
            managerContentReply(Json::array({managerPlaylist(7), managerPlaylist(8)}), c.extra));
        std::vector<std::int64_t> ids;
        for (const Playlist& playlist : got)
            ids.push_back(playlist.id);
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(pages->page, c.failed ? 1 : 2) << c.what;
        EXPECT_FALSE(pages->noMore) << c.what;
        // The check for empty comes first, because the failed rows have no first id to read.
        if (!c.ids.empty() && c.ids[0] == 0) {
            EXPECT_EQ(got[0].name, "علاقه‌مندی‌ها");
            // The entry's name is the one given in the query, while its cover is a fixed path
            // under the manager's base.
            EXPECT_EQ(got[0].cover, "https://files.example/music/playlists/favorite.jpg");
        }
    }
    // Without asking for them, "hasFavorite" is not read.
    FakeServerGateway server;
    std::size_t count = 0;
    MusicManager(server, kManagerBase).getPlayLists({}, [&](std::vector<Playlist> playlists) {
        count = playlists.size();
    });
    server.reply(managerContentReply(Json::array({managerPlaylist(7)})));
    EXPECT_EQ(count, 1u);
}

TEST(MusicManager, AddsOrRemovesBySongMembership) {
    // Each of the three replies is tried for both states of membership, six runs in all. The state
    // picks the endpoint, while the query is the same for adding and removing.
    for (const bool inPlaylist : {false, true}) {
        for (const auto& [body, ok] :
             {std::pair<std::optional<QByteArray>, bool>{QByteArray(R"({"msg":"ok"})"), true},
              {QByteArray(R"({"msg":"error"})"), false},
              {std::nullopt, false}}) {
            FakeServerGateway server;
            Playlist playlist;
            playlist.id = 14;
            playlist.inPlaylist = inPlaylist;
            // An optional keeps "not called" apart from "called with false", so a callback that
            // never comes fails the row.
            std::optional<bool> heard;
            MusicManager(server, kManagerBase)
                .addRemoveFromPlaylist(playlist, 31, [&](bool succeeded) { heard = succeeded; });
            ASSERT_EQ(server.waiting.size(), 1u);
            EXPECT_EQ(urlInfo(server.waiting[0].endpoint).path,
                      inPlaylist ? "/api/musicManager/playlists/removeFromPlaylist"
                                 : "/api/musicManager/playlists/addToPlaylist");
            EXPECT_EQ(server.waiting[0].query,
                      (ManagerQuery{{"playlist_id", "14"}, {"song_id", "31"}}));
            // This form of the call reports a refusal and no reply alike as false. The next test
            // covers the form that tells them apart.
            server.reply(body);
            EXPECT_EQ(heard, ok);
            // The flag must still hold its first value, even after an "ok". Code that shows the
            // new state has to change it itself.
            EXPECT_FALSE(playlist.inPlaylist == !inPlaylist) << "the caller changes the record";
        }
    }
}

TEST(MusicManager, AMembershipChangeTellsNoAnswerFromARefusal) {
    // A reply that came but cannot be read counts as a refusal (false). Only no reply at all gives
    // an empty answer.
    const std::pair<std::optional<QByteArray>, std::optional<bool>> cases[] = {
        {QByteArray(R"({"msg":"ok"})"), true},
        {QByteArray(R"({"msg":"error"})"), false},
        {QByteArray("not json"), false},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [body, answered] : cases) {
        FakeServerGateway server;
        Playlist playlist;
        playlist.id = 14;
        // The outer optional tells whether the callback came, the inner one is the answer it
        // brought. With a single level, "no answer" would look the same as a callback that never
        // ran.
        std::optional<std::optional<bool>> heard;
        MusicManager(server, kManagerBase)
            .addRemoveFromPlaylistAnswered(playlist, 31,
                                           [&](std::optional<bool> ok) { heard = ok; });
        ASSERT_EQ(server.waiting.size(), 1u);
        EXPECT_EQ(server.waiting[0].query,
                  (ManagerQuery{{"playlist_id", "14"}, {"song_id", "31"}}));
        server.reply(body);
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(*heard, answered);
    }
}

TEST(MusicManager, ASongsArtistIsAskedOnceAndKept) {
    FakeServerGateway server;
    const MusicManager manager(server, kManagerBase);
    // The song is shared because the manager stores the artist found in the song's `cachedArtist`,
    // where the second request looks for it.
    auto song = std::make_shared<Song>("Nava", FileType::mp3_server);
    song->artistId = 5;
    std::optional<Artist> heard;
    manager.getArtist(song, [&](std::optional<Artist> artist) { heard = std::move(artist); });
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting[0].query, (ManagerQuery{{"type", "top"},
                                                     {"only_specials", "0"},
                                                     {"page", "1"},
                                                     {"limitation", "24"},
                                                     {"id", "5"}}));
    // The reply holds two artists although one id was asked for. The last record wins, whatever
    // the order of ids, and here that is artist 5.
    server.reply(managerContentReply(Json::array({managerArtist(4), managerArtist(5)})));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->id, 5) << "the last one stays";
    ASSERT_TRUE(song->cachedArtist);
    // Without this reset the artist of the first call would still be there, and the check below
    // would pass even if the second call answered nothing.
    heard.reset();
    manager.getArtist(song, [&](std::optional<Artist> artist) { heard = std::move(artist); });
    // No request is waiting and no reply is given, so the artist checked below came from the song,
    // through a callback run inside the call.
    EXPECT_TRUE(server.waiting.empty());
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->id, 5);
}

TEST(MusicManager, TheSmallRequestsTellHowTheyEnded) {
    FakeServerGateway server;
    const MusicManager manager(server, kManagerBase);
    // Both follow requests are sent before either is answered, so two are waiting at once. The
    // results are listed in the order in which the replies arrive.
    std::vector<std::optional<bool>> follows;
    manager.playlistFollowChanged(14, [&](std::optional<bool> f) { follows.push_back(f); });
    manager.artistFollowChanged(5, [&](std::optional<bool> f) { follows.push_back(f); });
    EXPECT_EQ(urlInfo(server.waiting[0].endpoint).path,
              "/api/musicManager/playlists/followChanged");
    EXPECT_EQ(urlInfo(server.waiting[1].endpoint).path,
              "/api/musicManager/artists/artistFollowChanged");
    EXPECT_EQ(server.waiting[1].query, (ManagerQuery{{"id", "5"}}));
    server.reply(QByteArray(R"({"msg":"ok","following":true})"));
    // An "ok" that does not say "following" gives false, not an empty answer.
    server.reply(QByteArray(R"({"msg":"ok"})"));
    EXPECT_EQ(follows, (std::vector<std::optional<bool>>{true, false}));

    std::optional<std::string> saved;
    // The boolean is sent as "1", and the id of an existing playlist goes last. The callback gets
    // the name that the reply carries.
    manager.createPlaylist("Calm", true, 14, [&](std::optional<std::string> n) { saved = n; });
    // Index 0 again, because requests that have been answered no longer wait.
    EXPECT_EQ(server.waiting[0].query,
              (ManagerQuery{{"name", "Calm"}, {"public", "1"}, {"id", "14"}}));
    server.reply(QByteArray(R"({"msg":"ok","name":"Calm"})"));
    EXPECT_EQ(saved, "Calm");
    std::vector<bool> deleted;
    manager.deletePlaylist(14, [&](bool ok) { deleted.push_back(ok); });
    manager.deletePlaylist(15, [&](bool ok) { deleted.push_back(ok); });
    EXPECT_EQ(urlInfo(server.waiting[0].endpoint).path,
              "/api/musicManager/playlists/deletePlaylist");
    server.reply(QByteArray(R"({"msg":"ok"})"));
    // For a delete, no reply is reported as plain false, so the caller cannot tell it from a
    // refusal.
    server.reply(std::nullopt);
    EXPECT_EQ(deleted, (std::vector<bool>{true, false}));
}

// An "ok" reply follows only on the boolean true; anything else there is "not following", and
// only a reply that is not "ok" is a failure (none).
TEST(MusicManager, AFollowReplyFollowsOnlyOnTheBooleanTrue) {
    // The "ok" rows try a number, a text and null to make sure that nothing is converted to a
    // boolean. In the last row the refusal outweighs a "following" of true.
    const std::vector<std::pair<const char*, std::optional<bool>>> cases{
        {R"({"msg":"ok","following":true})", true},
        {R"({"msg":"ok","following":false})", false},
        {R"({"msg":"ok","following":1})", false},
        {R"({"msg":"ok","following":"true"})", false},
        {R"({"msg":"ok","following":null})", false},
        {R"({"msg":"ok"})", false},
        {R"({"msg":"error","following":true})", std::nullopt},
    };
    for (const auto& [reply, expected] : cases) {
        FakeServerGateway server;
        const MusicManager manager(server, kManagerBase);
        std::vector<std::optional<bool>> follows;
        // Playlists and artists get the same reply in turn, so both must follow the same rule, and
        // each row expects its value twice.
        manager.playlistFollowChanged(14, [&](std::optional<bool> f) { follows.push_back(f); });
        manager.artistFollowChanged(5, [&](std::optional<bool> f) { follows.push_back(f); });
        server.reply(QByteArray(reply));
        server.reply(QByteArray(reply));
        EXPECT_EQ(follows, (std::vector<std::optional<bool>>{expected, expected})) << reply;
    }
}

} // namespace
