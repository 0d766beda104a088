// What the session replies keep current on a board: its database after a version check, and
// its server settings.
#include "core/link/FtpTransfers.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/model/building/Building.h"
#include "core/model/session/ServerSettings.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/ServiceManager.h"
#include "core/services/session/MainService.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedLog.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A world together with the handlers that start uploads. The handlers are a reference into the
// world, so the world is declared first.
struct UploadWorld {
    test::LinkWorld world;
    AuthenticationManagement& handlers = world.app().serviceManager().authenticationManagement;

    // Unless a test asks for it, the one-time update is marked as done. While it is due, a board
    // with the right version gets its database written too, which would hide what the version
    // comparison decides.
    explicit UploadWorld(bool oneTimeUpdateDue = false) {
        if (!oneTimeUpdateDue) world.app().authFlows().forceDbUpdateDone();
    }
    // The running transfers to `board`, by path.
    std::vector<std::string> transfersTo(const KnxDevice& board) {
        // Copies the paths, so the result stays usable after a transfer ends and leaves the list.
        std::vector<std::string> paths;
        for (const auto& transfer : world.app().fileTransfers().list())
            if (transfer->boardUid == board.uid) paths.push_back(transfer->path);
        return paths;
    }
    // Matches by path alone, which is enough while a test writes to one board. The object belongs
    // to the transfer list, so read its data before completing it.
    FtpData& transfer(const std::string& path) {
        for (const auto& transfer : world.app().fileTransfers().list())
            if (transfer->path == path) return *transfer;
        // An exception ends the test as a failure, where a reference to nothing could not be
        // returned.
        throw std::runtime_error("no transfer of " + path);
    }
};

} // namespace

// The reported version is held against the account's 7: 5 is older and leads to a write, 9 is
// newer and leads to a synchronisation with the server, and 7 leads to neither unless the one-time
// update is due.
TEST(BoardUploads, TheVersionCheckWritesTheDatabaseOrSynchronisesOnce) {
    // The fields writes and synchronises are the expected outcomes; the others set the scene. No
    // case expects both.
    struct Case {
        const char* name;
        bool oneTimeUpdateDue;
        bool mainBoard;
        std::int64_t reported;
        bool synchronisedBefore;
        bool writes;
        bool synchronises;
    };
    // The server holds version 7 for every board.
    const Case cases[] = {
        {"older on the board", false, true, 5, false, true, false},
        {"one-time update due", true, true, 7, false, true, false},
        {"newer on the board", false, true, 9, false, false, true},
        {"newer, synchronised already", false, true, 9, true, false, false},
        {"the same", false, true, 7, false, false, false},
        {"not the main board", false, false, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadWorld upload(c.oneTimeUpdateDue);
        // The dependent board reports 5, which would get the main board a write, so the last case
        // differs from the first only in the board.
        KnxDevice& board = c.mainBoard ? upload.world.main() : upload.world.dependent();
        board.dv = 7;
        // A value other than 0 stands for a synchronisation that has already taken place.
        if (c.synchronisedBefore) upload.world.app().auth().lastSync = 1;
        upload.handlers.checkVersion(c.reported, board);
        EXPECT_TRUE(upload.transfersTo(board).empty()) << "the upload waits 2 s";
        // Exactly the delay of the upload; the check above ran before any time had passed.
        upload.world.clock.advance(2000);
        EXPECT_EQ(upload.transfersTo(board),
                  c.writes ? std::vector<std::string>{"/0:/db.json"} : std::vector<std::string>{});
        auto& waiting = upload.world.world.app.server.waiting;
        // The emptiness test comes first because front() needs an element. A synchronisation has
        // to be the first request waiting.
        EXPECT_EQ(!waiting.empty() && waiting.front().endpoint == Urls::synchronization,
                  c.synchronises);
    }
}

// Follows one write from request to result: requests made during the delay are merged, one made
// during the transfer is dropped, and a successful end clears the one-time update and emits the
// signal once.
TEST(BoardUploads, AWrittenDatabaseEndsTheOneTimeUpdateAndTellsTheUploader) {
    CapturedLog log;
    UploadWorld upload(true);
    KnxDevice& board = upload.world.main();
    std::vector<std::string> updated;
    QObject::connect(&upload.handlers, &AuthenticationManagement::databaseUpdated,
                     [&](const std::string& uid) { updated.push_back(uid); });
    // Two requests within the 2 s delay, yet the list below holds a single transfer.
    upload.handlers.updateDevice(board);
    upload.handlers.updateDevice(board);
    upload.world.clock.advance(2000);
    ASSERT_EQ(upload.transfersTo(board), std::vector<std::string>{"/0:/db.json"});
    FtpData& transfer = upload.transfer("/0:/db.json");
    // Only the beginning is compared, which leaves room for bytes after the text, such as a
    // terminating zero.
    EXPECT_TRUE(transfer.data.startsWith(
        QByteArray::fromStdString(BoardDb::textOfBoard(upload.world.building(), board))));

    upload.handlers.updateDevice(board);
    upload.world.clock.advance(2000);
    EXPECT_EQ(upload.transfersTo(board).size(), 1u) << "not while one is being written";

    // Result 0 is success. The flag, the signal and the log line checked next all depend on it.
    upload.world.app().fileTransfers().complete(transfer, 0);
    EXPECT_TRUE(upload.handlers.databaseUploaded(board));
    EXPECT_FALSE(upload.world.app().authFlows().forceDbUpdate());
    EXPECT_EQ(updated, std::vector<std::string>{"HV-MAIN-1"});
    // A board's uid is half of its static key when its key text is not 16 characters long.
    EXPECT_TRUE(log.text().contains(QStringLiteral("board 100: database written")));
    // The log names the board by its number, 100, and must not contain its uid.
    EXPECT_FALSE(log.text().contains(QStringLiteral("HV-MAIN-1"))) << log.text().toStdString();
}

// The counterpart of a successful write: with result 3 the board does not count as uploaded and
// the flag stays set, so the update can still be made later.
TEST(BoardUploads, AFailedWriteLeavesTheOneTimeUpdateDue) {
    UploadWorld upload(true);
    KnxDevice& board = upload.world.main();
    upload.handlers.updateDevice(board);
    upload.world.clock.advance(2000);
    upload.world.app().fileTransfers().complete(upload.transfer("/0:/db.json"), 3);
    EXPECT_FALSE(upload.handlers.databaseUploaded(board));
    EXPECT_TRUE(upload.world.app().authFlows().forceDbUpdate());
}

// A write needs both loaded settings and a settings version other than 1, as the first two cases
// show by lacking one each. Unlike the database, the file is started at once, so the clock is
// never advanced here.
TEST(BoardUploads, ServerSettingsAreWrittenOnceWithTheFirmwareAddress) {
    // The address stands under two keys, to show that each occurrence is replaced and not just the
    // value of deviceUrl. The note holds a raw line break, which strict JSON does not allow in a
    // string; it must be read all the same and written unchanged.
    const std::string withDeviceUrl =
        "{\"version\":3,\"deviceUrl\":\"https://dev.example/f\",\"note\":\"a\nb\","
        "\"again\":\"https://dev.example/f\"}";
    struct Case {
        const char* name;
        std::int64_t settingsVersion;
        std::optional<std::string> settings;
        bool writes;
    };
    const Case cases[] = {
        {"settings version 1", 1, withDeviceUrl, false},
        {"no settings loaded", 3, std::nullopt, false},
        {"settings", 3, withDeviceUrl, true},
        {"settings without deviceUrl", 3, R"({"version":3})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadWorld upload;
        Application& app = upload.world.app();
        KnxDevice& board = upload.world.main();
        app.auth().user->mqttVersion = c.settingsVersion;
        // The store takes the parsed settings and the text they came from. The text matters here,
        // since the written file has to keep its line break.
        if (c.settings)
            app.serverSettings().replace(*MainService::readSettingsText(*c.settings), *c.settings);
        // Counts the calls of the completion callback, which must run even though the transfer
        // fails.
        int done = 0;
        app.serviceManager().authenticationManagement.sendServerConfig(board, [&] { ++done; });
        if (!c.writes) {
            EXPECT_TRUE(upload.transfersTo(board).empty());
            continue;
        }
        ASSERT_EQ(upload.transfersTo(board), std::vector<std::string>{"/0:/serverConfig.txt"});
        const std::string written = upload.transfer("/0:/serverConfig.txt").data.toStdString();
        // An empty optional never equals the text, so these checks run for the one case that has
        // an address to replace.
        if (c.settings == withDeviceUrl) {
            const std::string firmware = app.settings().firmwareDownloadUrl.toStdString();
            EXPECT_EQ(written.find("dev.example"), std::string::npos);
            EXPECT_NE(written.find("\"deviceUrl\":\"" + firmware), std::string::npos);
            EXPECT_NE(written.find("\"again\":\"" + firmware), std::string::npos);
            EXPECT_NE(written.find("a\nb"), std::string::npos) << "written as received";
        }
        // Whatever the result, once per run.
        app.fileTransfers().complete(upload.transfer("/0:/serverConfig.txt"), 3);
        // The transfer ended with 3, a failure, and the settings still count as sent. This is
        // unlike the database, where a failed write stays due.
        EXPECT_TRUE(app.serviceManager().authenticationManagement.serverSettingsSent(board));
        EXPECT_EQ(done, 1);
        // The second request must start nothing, because the first one has used up this run's
        // attempt.
        app.serviceManager().authenticationManagement.sendServerConfig(board, [&] { ++done; });
        EXPECT_TRUE(upload.transfersTo(board).empty());
    }
}

// The package's database goes to its own path, /0:/default_db.json, and carries the bytes held by
// the board instead of text made from the building.
TEST(BoardUploads, APackagesDatabaseIsWrittenWhateverTheVersionsSay) {
    // The board reports the server's version and the one-time update is done: a board of the
    // building would get nothing, one carrying a package's database gets it, once.
    UploadWorld upload;
    KnxDevice& board = upload.world.main();
    board.dv = 7;
    board.defaultDatabase = QByteArrayLiteral("{\"defaultDB\":true}");
    upload.handlers.checkVersion(7, board);
    upload.world.clock.advance(2000);
    ASSERT_EQ(upload.transfersTo(board), std::vector<std::string>{"/0:/default_db.json"});
    FtpData& transfer = upload.transfer("/0:/default_db.json");
    EXPECT_TRUE(transfer.data.startsWith(*board.defaultDatabase));
    upload.world.app().fileTransfers().complete(transfer, 0);
    EXPECT_TRUE(upload.handlers.databaseUploaded(board));
    // The same version as before and still a package on the board: only the finished upload makes
    // the difference.
    upload.handlers.checkVersion(7, board);
    upload.world.clock.advance(2000);
    EXPECT_TRUE(upload.transfersTo(board).empty()) << "written already";
}
