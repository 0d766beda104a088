/*
 * Checks what the file explorer service does with a board's replies about the SD card. Each reply
 * is parsed and handed to handleCommand; listings end up in the players' sdSongs, sdListingPath
 * and sdPath, while answered changes lead to new listing requests in world.app.sent. The tests run
 * tables of replies over one fixture, so state that a case could pass on to the next is reset or
 * cleared inside the loops.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/ServiceManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace halvoro;

namespace {

using T = CommandTypes;

// Two music players on the main board 100 with a light between them, and a light alone on
// board 101.
class ServiceFileExplorerTest : public ::testing::Test {
protected:
    static constexpr std::int64_t firstPlayerId = 2001;
    static constexpr std::int64_t secondPlayerId = 2003;

    // Finds both players, puts each in the state of one waiting for a listing and counts its
    // changed signals in redraws, keyed by item id. The cast relies on the records above making
    // these two ids music players.
    ServiceFileExplorerTest()
        : world(
              Json::array({test::LinkWorld::itemRecord(firstPlayerId, 100, ItemTypes::musicPlayer),
                           test::LinkWorld::itemRecord(2002, 100),
                           test::LinkWorld::itemRecord(secondPlayerId, 100, ItemTypes::musicPlayer),
                           test::LinkWorld::itemRecord(2004, 101)})) {
        for (const std::int64_t id : {firstPlayerId, secondPlayerId}) {
            auto player = std::dynamic_pointer_cast<MusicPlayer>(world.building().findItem(id));
            player->sdLoading = true; // as the SD-card browser leaves it when it asks
            QObject::connect(&*player, &Item::changed, [this, id] { ++redraws[id]; });
            players.push_back(std::move(player));
        }
    }

    // Goes straight to the service, with no link in between; the board passed in decides whose
    // players are touched.
    void reply(KnxDevice& board, T type, const char* body) {
        world.app.app.serviceManager().serviceFileExplorer.handleCommand(board, type,
                                                                         parseJson(body));
    }
    static std::vector<std::string> pathsOf(const MusicPlayer& player) {
        std::vector<std::string> paths;
        for (const Song& song : player.sdSongs)
            paths.push_back(song.path);
        return paths;
    }

    // Declared first, so it is built before the constructor body looks for players and destroyed
    // after the pointers to them.
    test::ItemWorld world;
    std::vector<std::shared_ptr<MusicPlayer>> players;
    std::map<std::int64_t, int> redraws;
};

TEST_F(ServiceFileExplorerTest, ListingPartsBuildEveryPlayersEntries) {
    const struct {
        const char* name;
        // Each string is one reply, handed over in order. Without "append" a part starts a new
        // listing, and without "done" it completes it. A null entry is only skipped, but a name
        // that is not a string voids its whole part: c.mp3 is lost with it, and b.mp3 from the
        // earlier part stays.
        std::vector<const char*> parts;
        // Sorted over all parts, not part by part: a.mp3 comes in the second reply yet precedes
        // b.mp3, both at index 1, while folder D leads despite index 9. Names compare by UTF-16
        // unit: a character beyond U+FFFF starts with a surrogate between D800 and DBFF, below
        // FFFD, although its UTF-8 bytes would sort it after.
        std::vector<std::string> paths;
        // The folder the gathered entries belong to. An accepted part sets it before the listing
        // completes; it stays empty when the only reply is refused or malformed.
        std::string listingPath;
        // The shown folder: "/1:", as the browser opened, until a listing completes.
        std::string shownPath;
        // Completed listings: each clears the loading flag and redraws the player.
        int completions;
    } cases[] = {
        {"one part: folders first, then index, then name by code unit; other files dropped",
         {R"({"path":"/1:/M","list":[{"name":"B.mp3","index":2},{"name":"Z","folder":true,"index":5},
              {"name":"a.WAV","index":2},{"name":"notes.txt"},null]})"},
         {"/1:/M/Z", "/1:/M/B.mp3", "/1:/M/a.WAV"},
         "/1:/M",
         "/1:/M",
         1},
        {"two parts: the folder is shown only with the last",
         {R"({"path":"/1:/M","append":0,"done":0,"list":[{"name":"b.mp3","index":1},{"name":"c.txt"}]})",
          R"({"path":"/1:/M","append":1,"done":1,"list":[{"name":"a.mp3","index":1},{"name":"D","folder":true,"index":9}]})"},
         {"/1:/M/D", "/1:/M/a.mp3", "/1:/M/b.mp3"},
         "/1:/M",
         "/1:/M",
         1},
        {"more parts to come",
         {R"({"path":"/1:/M","done":0,"list":[{"name":"b.mp3"}]})"},
         {"/1:/M/b.mp3"},
         "/1:/M",
         "/1:",
         0},
        {"a new listing replaces the previous one",
         {R"({"path":"/1:/A","list":[{"name":"x.mp3"}]})",
          R"({"path":"/1:/B","list":[{"name":"y.mp3"}]})"},
         {"/1:/B/y.mp3"},
         "/1:/B",
         "/1:/B",
         2},
        {"UTF-16 order: a character beyond U+FFFF sorts before U+FFFD",
         {"{\"path\":\"/1:\",\"list\":[{\"name\":\"\xEF\xBF\xBD.mp3\"},"
          "{\"name\":\"\xF0\x9F\x8E\xB5.mp3\"}]}"},
         {"/1:/\xF0\x9F\x8E\xB5.mp3", "/1:/\xEF\xBF\xBD.mp3"},
         "/1:",
         "/1:",
         1},
        {"a malformed entry keeps the listing as the earlier parts left it",
         {R"({"path":"/1:/M","done":0,"list":[{"name":"b.mp3"}]})",
          R"({"path":"/1:/M","append":1,"done":1,"list":[{"name":"c.mp3"},{"name":7}]})"},
         {"/1:/M/b.mp3"},
         "/1:/M",
         "/1:",
         0},
        {"names that would leave their folder are dropped",
         {R"({"path":"/1:/M","list":[{"name":".."},{"name":"../x.mp3"},{"name":"a/b.mp3"},
              {"name":"a\\..\\b.mp3"},{"name":"ok.mp3"}]})"},
         {"/1:/M/ok.mp3"},
         "/1:/M",
         "/1:/M",
         1},
        {"a listing of a folder off the card is dropped",
         {R"({"path":"/1:/../0:","list":[{"name":"db.mp3"}]})"},
         {},
         "",
         "/1:",
         0},
        {"a listing the board refused keeps the folder shown",
         {R"({"path":"/1:/Gone","list":[],"r":1})"},
         {},
         "",
         "/1:",
         0},
        {"a malformed reply is dropped",
         {R"({"path":"/1:/M","list":{"name":"b.mp3"}})"},
         {},
         "",
         "/1:",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both players go back to a browser that has just opened the card, so no case inherits
        // entries or paths from the one before.
        for (const auto& player : players) {
            player->sdSongs.clear();
            player->sdListingPath.clear();
            player->sdPath = "/1:";
            player->sdLoading = true;
        }
        redraws.clear();
        for (const char* part : c.parts)
            reply(world.mainBoard(), T::COMM_FTP_SCAN_PATH, part);
        for (const auto& player : players) {
            EXPECT_EQ(pathsOf(*player), c.paths) << "player " << player->id;
            EXPECT_EQ(player->sdListingPath, c.listingPath) << "player " << player->id;
            EXPECT_EQ(player->sdPath, c.shownPath) << "player " << player->id;
            EXPECT_EQ(player->sdLoading, c.completions == 0) << "player " << player->id;
            // A player that was not redrawn has no entry, and operator[] then gives 0.
            EXPECT_EQ(redraws[player->id], c.completions) << "player " << player->id;
        }
    }
}

TEST_F(ServiceFileExplorerTest, AnsweredChangeListsTheFolderAgainForEachPlayer) {
    const struct {
        // A new or deleted folder is named by its own path, so its parent is listed:
        // /1:/Music/New/ gives /1:/Music. A rename names the folder it happened in, which is
        // listed itself without the closing slash. Neither a result of 3 nor a missing "r" stops
        // the new listing.
        T type;
        // Nothing is asked when the path is empty, relative, missing or climbs off the card, when
        // another field the command needs is missing or of the wrong type, or for the file
        // commands and the busy reply.
        const char* body;
        // The folder listed again; none when nothing is asked.
        std::optional<std::string> folder;
    } cases[] = {
        {T::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/Music/New/","r":0})", "/1:/Music"},
        {T::COMM_FTP_RENAME,
         R"({"path":"/1:/Music/","old_name":"/1:/Music/a","new_name":"/1:/Music/b","r":3})",
         "/1:/Music"},
        {T::COMM_FTP_RENAME, R"({"path":"/1:/","old_name":"/1:/a","new_name":"/1:/b","r":0})",
         "/1:"},
        {T::COMM_FTP_DELETE_FOLDER, R"({"path":"/1:/Music/Old","dir":"/1:/Music/Old"})",
         "/1:/Music"},
        {T::COMM_FTP_NEW_FOLDER, R"({"path":""})", std::nullopt},
        {T::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/../0:/x/"})", std::nullopt},
        {T::COMM_FTP_NEW_FOLDER, R"({"path":"New/"})", std::nullopt},
        {T::COMM_FTP_NEW_FOLDER, R"({"r":0})", std::nullopt},
        {T::COMM_FTP_RENAME, R"({"path":"/1:/","old_name":"/1:/a","r":0})", std::nullopt},
        {T::COMM_FTP_DELETE_FOLDER, R"({"path":"/1:/Old","dir":5})", std::nullopt},
        {T::COMM_FTP_DELETE_FILES, R"({"path":"/1:/","files":["a.mp3"],"r":0})", std::nullopt},
        {T::COMM_FTP_MOVE_FILES, R"({"path":"","src":"/1:/","dest":"/1:/B/","r":0})", std::nullopt},
        {T::COMM_FTP_BUSY, R"({"path":"/1:/Music/","r":0})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Cleared for each case, so the requests counted below answer this reply alone.
        world.app.sent.clear();
        reply(world.mainBoard(), c.type, c.body);
        const auto requests = world.app.sent.of(T::COMM_FTP_SCAN_PATH);
        EXPECT_EQ(world.app.sent.all.size(), requests.size()) << "nothing else is sent";
        if (!c.folder) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(requests.size(), players.size()) << "one request per player";
        for (const auto& request : requests) {
            EXPECT_EQ(request.json["path"], *c.folder);
            EXPECT_EQ(request.device, &world.mainBoard());
        }
    }
}

TEST_F(ServiceFileExplorerTest, RefusalsOfTheCardReachEveryPlayer) {
    const struct {
        T type;
        const char* body;
        // True when "r" is above 0, for changes and listings alike; a listing without "r" counts
        // as accepted.
        bool refused;
    } cases[] = {
        {T::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/New/","r":1})", true},
        {T::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/New/","r":0})", false},
        {T::COMM_FTP_RENAME, R"({"path":"/1:/","old_name":"/1:/a","new_name":"/1:/b","r":2})",
         true},
        {T::COMM_FTP_DELETE_FOLDER, R"({"path":"/1:/A","dir":"/1:/A","r":1})", true},
        {T::COMM_FTP_SCAN_PATH, R"({"path":"/1:/Gone","list":[],"r":1})", true},
        {T::COMM_FTP_SCAN_PATH, R"({"path":"/1:","list":[]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Lives for one case only. The slots write into it by reference, so they are disconnected
        // before it goes; a slot left connected would write into a destroyed vector at the next
        // refusal.
        std::vector<std::pair<T, std::int64_t>> heard;
        std::vector<QMetaObject::Connection> connections;
        for (const auto& player : players)
            connections.push_back(QObject::connect(
                &*player, &MusicPlayer::sdCardRefused,
                [&heard](T type, std::int64_t result) { heard.emplace_back(type, result); }));
        reply(world.mainBoard(), c.type, c.body);
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        EXPECT_EQ(heard.size(), c.refused ? players.size() : 0u);
        for (const auto& [type, result] : heard) {
            EXPECT_EQ(type, c.type);
            EXPECT_GT(result, 0);
        }
    }
}

TEST_F(ServiceFileExplorerTest, BoardWithoutPlayersIgnoresEveryReply) {
    world.app.sent.clear();
    // This board has only light 2004, so there is no player to fill or to ask for, and the main
    // board's players must stay as the constructor left them.
    reply(world.otherBoard(), T::COMM_FTP_SCAN_PATH,
          R"({"path":"/1:/M","list":[{"name":"a.mp3"}]})");
    reply(world.otherBoard(), T::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/M/New/"})");
    EXPECT_TRUE(world.app.sent.all.empty());
    for (const auto& player : players) {
        EXPECT_TRUE(player->sdSongs.empty());
        EXPECT_EQ(player->sdListingPath, "");
        EXPECT_TRUE(player->sdLoading);
    }
    // Empty, not merely zero: the map gains an entry only when a player is redrawn.
    EXPECT_TRUE(redraws.empty());
}

} // namespace
