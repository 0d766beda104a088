/*
 * Drives a music player's file browser against a simulated board and checks the folder listing the
 * player ends up with. Scans and folder changes go out as commands, while deletions and moves of
 * files are uploaded as control files that the board applies. Answers arrive asynchronously, so
 * the tests wait for the player's path and names to match before they go on. After a folder change
 * the listing renews itself, whereas after a control file the test scans again.
 */
#include "core/link/FTP.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/Auth.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halvoro;

namespace {

constexpr std::int64_t kPlayerId = 3001;

// A music player on the simulated board, browsing the board's SD card as its browser screen
// does: listing requests and folder changes as commands, file deletions and moves as uploaded
// control files.
class FileExplorerEndToEnd : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    // The part size is small so that the listing of /1:/Music arrives in several parts. The player
    // has to be in the building's records before the start, since the test looks it up there
    // afterwards.
    void SetUp() override {
        boardsim::FileTransferConfig files;
        files.listingPartSize = 4;
        ASSERT_NO_FATAL_FAILURE(start(
            test::BoardRoute::UdpWithKeys, files, true,
            Json::array({test::LinkWorld::itemRecord(kPlayerId, 100, ItemTypes::musicPlayer)})));
        // The cast gives null for a missing item or one of another type, and the assertion then
        // stops the test before the player is used.
        player = std::dynamic_pointer_cast<MusicPlayer>(world->building().findItem(kPlayerId));
        ASSERT_TRUE(player);
        // Album and Live exist only through the files inside them. The .txt and .jpg files are
        // there to be left out of the listing.
        for (const char* path : {"/1:/Music/b.mp3", "/1:/Music/A.WAV", "/1:/Music/c.mp3",
                                 "/1:/Music/notes.txt", "/1:/Music/cover.jpg", "/1:/Music/d.mp3",
                                 "/1:/Music/Live/e.mp3", "/1:/Music/Album/f.wav"})
            simulator->fileStore().put(QString::fromLatin1(path), "audio");
    }

    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const Song& song : player->sdSongs)
            shown.push_back(song.name);
        return shown;
    }
    // Compares the order too, so a listing with the right names in the wrong order does not match.
    bool shows(const std::string& folder, const std::vector<std::string>& expected) const {
        return player->sdPath == folder && names() == expected;
    }
    // Waits for the listing the board's answers lead to.
    void expectListing(const std::string& folder, const std::vector<std::string>& expected) {
        EXPECT_TRUE(test::waitUntil([&] { return shows(folder, expected); }))
            << "shown: " << player->sdPath << " " << ::testing::PrintToString(names());
    }
    // Sets the loading flag as the browser does, so a test can see that the finished listing
    // clears it.
    void scan(const std::string& folder) {
        player->sdLoading = true;
        player->sendCommand(COMM_FTP_SCAN_PATH(folder));
    }
    // Uploads a control file as the browser does: replace, checksum and cipher on.
    void upload(const char* path, const Command& command) {
        // Empty until the transfer reports its end, which lets the wait below tell "not finished"
        // from a result of 0.
        std::optional<std::int64_t> result;
        FTP(app().fileTransfers(), board())
            .send(true, path,
                  QByteArray::fromStdString(command.jsonTextSentBy(app().auth().deviceUserId())),
                  [&result](std::int64_t r) { result = r; });
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result, 0);
    }

    std::shared_ptr<MusicPlayer> player;
};

// Folders come before files: "Live" stands ahead of "A.WAV". The filter ignores the case of the
// extension, as A.WAV is shown while notes.txt and cover.jpg are not.
TEST_F(FileExplorerEndToEnd, ListsFiltersAndSortsAListingInSeveralParts) {
    scan("/1:/Music");
    expectListing("/1:/Music", {"Album", "Live", "A.WAV", "b.mp3", "c.mp3", "d.mp3"});
    EXPECT_FALSE(player->sdLoading);
    EXPECT_EQ(player->sdSongs.front().path, "/1:/Music/Album");
}

TEST_F(FileExplorerEndToEnd, FolderChangesAreMadeAndTheFolderListedAgain) {
    scan("/1:/Music");
    expectListing("/1:/Music", {"Album", "Live", "A.WAV", "b.mp3", "c.mp3", "d.mp3"});

    // No scan follows the command: the new listing has to come from the board's answer alone. The
    // path is given with a closing slash, but the folder is stored without one.
    player->sendCommand(COMM_FTP_NEW_FOLDER("/1:/Music/New/"));
    expectListing("/1:/Music", {"Album", "Live", "New", "A.WAV", "b.mp3", "c.mp3", "d.mp3"});
    EXPECT_TRUE(simulator->fileStore().exists(QStringLiteral("/1:/Music/New")));

    player->sendCommand(COMM_FTP_RENAME("/1:/Music/", "/1:/Music/New", "/1:/Music/Old"));
    // The answer names the parent as "/1:/Music/": the folder shown stays "/1:/Music".
    expectListing("/1:/Music", {"Album", "Live", "Old", "A.WAV", "b.mp3", "c.mp3", "d.mp3"});
    // Guards against a doubled slash, which joining the parent "/1:/Music/" with another slash and
    // the name would give.
    EXPECT_EQ(player->sdSongs.front().path, "/1:/Music/Album");

    player->sendCommand(COMM_FTP_DELETE_FOLDER("/1:/Music/Live", "/1:/Music/Live"));
    expectListing("/1:/Music", {"Album", "Old", "A.WAV", "b.mp3", "c.mp3", "d.mp3"});
    // Deleting a folder also removes the files in it.
    EXPECT_FALSE(simulator->fileStore().exists(QStringLiteral("/1:/Music/Live/e.mp3")));
}

TEST_F(FileExplorerEndToEnd, FilesAreDeletedAndMovedThroughUploadedControlFiles) {
    // The file notes.txt is never listed, but the board can delete it all the same; b.mp3 is the
    // one whose absence shows.
    ASSERT_NO_FATAL_FAILURE(
        upload("/deleteFiles", COMM_FTP_DELETE_FILES("/1:/Music/", {"b.mp3", "notes.txt"})));
    COMM_FTP_MOVE_FILES move;
    move.src = "/1:/Music/";
    move.dest = "/1:/Music/Album/";
    move.files = {"c.mp3", "A.WAV"};
    ASSERT_NO_FATAL_FAILURE(upload("/moveFiles", move));

    scan("/1:/Music");
    // Of the four audio files, b.mp3 was deleted and c.mp3 and A.WAV were moved, which leaves
    // d.mp3.
    expectListing("/1:/Music", {"Album", "Live", "d.mp3"});
    scan("/1:/Music/Album");
    expectListing("/1:/Music/Album", {"A.WAV", "c.mp3", "f.wav"});
    EXPECT_FALSE(simulator->fileStore().exists(QStringLiteral("/deleteFiles")))
        << "a control file is applied, not kept";
}

} // namespace
