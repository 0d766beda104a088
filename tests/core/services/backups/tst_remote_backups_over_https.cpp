// Remote backups against the local API server over HTTPS: stored in the building's file store,
// listed by the server's names and trimmed to the history count, read back, deleted, and a
// backup restored into a changed list, which then matches the backed-up list byte for byte here,
// in the local store and, enciphered, on the server.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/backups/BackupFiles.h"
#include "core/services/backups/BuildingFileStore.h"
#include "core/services/backups/RemoteBackups.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/ServerGateway.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Must be the id of a building in the fake API's account, since villa() looks it up there. It is
// also the "10" expected in the upload's form fields.
constexpr std::int64_t kBackupVillaId = 10;

// Members depend on those above them: the app is pointed at the fake API and the key folder, and
// the file store calls through the app's server gateway. They are destroyed in reverse, so the
// store goes before the app and the app before the API. Each helper turns a callback into a plain
// return value by waiting for the answer.
struct BackupsOverHttps {
    test::FakeApi api{{.accountsFile = {}, .brokerHost = {}}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    BuildingFileStore store{app.app.server()};

    BackupsOverHttps() {
        app.app.store().init(folder.storeFolder());
        // A constructor cannot use ASSERT, which returns from the function, so a failed sign-in is
        // recorded but does not stop the test.
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
    }
    std::shared_ptr<Building> villa() { return app.app.auth().user->findBuilding(kBackupVillaId); }

    // Three results are possible: true or false as the store reports it, and no value when no
    // answer came in time. Comparing with true therefore fails for both a refused and a missing
    // answer.
    std::optional<bool> upload(const QByteArray& bytes) {
        std::optional<bool> stored;
        store.upload(kBackupVillaId, kRemoteBackupFolder, kRemoteBackupHistory, bytes,
                     [&stored](bool done) { stored = done; });
        EXPECT_TRUE(test::waitUntil([&] { return stored.has_value(); }));
        return stored;
    }
    BuildingFileStore::Listing list() {
        std::optional<BuildingFileStore::Listing> listing;
        store.list(kBackupVillaId, kRemoteBackupFolder,
                   [&listing](BuildingFileStore::Listing answer) { listing = std::move(answer); });
        EXPECT_TRUE(test::waitUntil([&] { return listing.has_value(); }));
        return listing.value_or(BuildingFileStore::Listing{});
    }
    std::optional<QByteArray> download(const std::string& name) {
        // A failed download answers with no value, so the optional alone cannot tell "failed" from
        // "not answered yet". The flag does.
        bool answered = false;
        std::optional<QByteArray> bytes;
        store.download(kBackupVillaId, kRemoteBackupFolder, name,
                       [&](std::optional<QByteArray> body) {
                           bytes = std::move(body);
                           answered = true;
                       });
        EXPECT_TRUE(test::waitUntil([&] { return answered; }));
        return bytes;
    }
    // The remote list as the server keeps it.
    QByteArray serverList() {
        bool answered = false;
        QByteArray bytes;
        // Asks the server directly, past RemoteListSync, so the bytes are what the server holds
        // and not what the app believes it sent. A failed call gives an empty array.
        app.app.server().call(Urls::downloadRemotes,
                              {{"building_id", std::to_string(kBackupVillaId)}, {"version", "0"}},
                              true, [&](std::optional<QByteArray> body) {
                                  bytes = body.value_or(QByteArray());
                                  answered = true;
                              });
        EXPECT_TRUE(test::waitUntil([&] { return answered; }));
        return bytes;
    }
};

std::string listText(const Building& building) {
    return building.remotes.list()->toJson().dump();
}

TEST(RemoteBackupsOverHttps, ABackupIsStoredListedTrimmedAndDeletedOnTheServer) {
    BackupsOverHttps world;
    const QByteArray backup = R"([{"id":"1000001","name":"TV"}])";
    ASSERT_EQ(world.upload(backup), true);
    BuildingFileStore::Listing listing = world.list();
    ASSERT_EQ(listing.outcome, BuildingFileStore::Listing::Outcome::listed);
    ASSERT_EQ(listing.files.size(), 1u);
    // Four digits, five times a dash with two digits, then the ending, as in
    // 2024-05-01-10-20-30.data. This is the six-piece form that backupFileLabel turns into a
    // label.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}(-\d\d){5}\.data$)"))
                    .match(QString::fromStdString(listing.files[0]))
                    .hasMatch())
        << listing.files[0];
    EXPECT_EQ(world.download(listing.files[0]), backup);

    // Three more: the server keeps the newest 3, newest first.
    for (const char* name : {"B", "C", "D"})
        ASSERT_EQ(world.upload(QByteArray("[{\"name\":\"") + name + "\"}]"), true);
    listing = world.list();
    // Four files were stored in all and three are kept: the first one, TV, is gone, and the order
    // is D, C, B.
    ASSERT_EQ(listing.files.size(), 3u);
    EXPECT_EQ(world.download(listing.files[0]), R"([{"name":"D"}])");
    EXPECT_EQ(world.download(listing.files[2]), R"([{"name":"B"}])");
    std::size_t saves = 0;
    // The fake API records every request, so the uploads are picked out by path. Form fields
    // arrive as text, hence "3" and "10" in quotes.
    for (const Json& request : world.api.requests())
        if (request.value("path", "") == "/api/building/apiStorage/saveFile") {
            ++saves;
            const Json& fields = request["body"]["fields"];
            EXPECT_EQ(fields.value("history_file_count", ""), "3");
            EXPECT_EQ(fields.value("folder_name", ""), "RemoteBackup");
            EXPECT_EQ(fields.value("building_id", ""), "10");
            EXPECT_EQ(request["body"]["files"][0].value("fileName", ""), "file");
        }
    // The first upload and the three after it. More would mean that one was sent twice.
    EXPECT_EQ(saves, 4u);

    // Deleted: the server answers the names left.
    std::optional<BuildingFileStore::Deleted> deleted;
    // The middle file, C, goes, which leaves D and B in their old order.
    world.store.remove(kBackupVillaId, kRemoteBackupFolder, listing.files[1],
                       [&deleted](BuildingFileStore::Deleted answer) { deleted = answer; });
    ASSERT_TRUE(test::waitUntil([&] { return deleted.has_value(); }));
    EXPECT_FALSE(deleted->failed);
    EXPECT_EQ(deleted->files, (std::vector<std::string>{listing.files[0], listing.files[2]}));
    EXPECT_FALSE(world.download(listing.files[1])) << "gone from the store";

    // A second delete of the same file fails, and says so.
    deleted.reset();
    // The result was emptied first; otherwise the wait below would end at once on the answer to
    // the first delete.
    world.store.remove(kBackupVillaId, kRemoteBackupFolder, listing.files[1],
                       [&deleted](BuildingFileStore::Deleted answer) { deleted = answer; });
    ASSERT_TRUE(test::waitUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(deleted->failed);
}

TEST(RemoteBackupsOverHttps, ARestoreRoundTripsTheBackedUpRemotesByteForByte) {
    BackupsOverHttps world;
    const auto villa = world.villa();
    ASSERT_TRUE(villa);
    RemoteListSync& lists = world.app.app.remoteLists();
    // Set up before the refused restore, so that its message is among those recorded.
    CapturedSnackbars snackbars(world.app.app.snackbar());
    // Loading alone does not make the version known; that takes checkVersion below. The refusal
    // tested next depends on this gap.
    lists.load(*villa);

    // Before the server's version is known a restore is refused whole.
    std::optional<bool> saved;
    URRemote early(kBackupVillaId, 1, "Early");
    lists.restoreRemotes(*villa, {std::make_shared<URRemote>(early)},
                         [&saved](bool done) { saved = done; });
    // Checked without waiting: the refusal is reported before restoreRemotes returns.
    ASSERT_EQ(saved, false);
    EXPECT_TRUE(villa->remotes.remoteList().empty()) << "nothing applied";
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_EQ(snackbars.shown.back().second, RemoteListSync::kNotRestorable);

    lists.checkVersion(*villa);
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.versionValid(); }));
    // Each change waits for the server's next version: the uploads go one after the other.
    std::int64_t version = 0;
    // Counts along with the server: every change must raise the version by exactly one, starting
    // from 0. A fatal assertion in a lambda leaves only the lambda, so each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    const auto step = [&](const std::function<void()>& change) {
        change();
        ++version;
        ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.version() == version; }));
    };
    for (const char* name : {"TV", "Cooler", "Gate"}) {
        URRemote remote(kBackupVillaId, 1, name);
        remote.brand = "Brand of " + std::string(name);
        ASSERT_NO_FATAL_FAILURE(
            step([&] { lists.saveRemote(*villa, std::make_shared<URRemote>(remote)); }));
    }
    // The list as backed up, in the order TV, Cooler, Gate. It is kept as text, so the later
    // changes to the remotes cannot alter it.
    const std::string before = listText(*villa);
    const std::vector<std::string> ids = remoteIds(*villa);
    const QByteArray backup = remoteBackupBytes(*villa, {ids.begin(), ids.end()});
    ASSERT_EQ(world.upload(backup), true);

    // Changed since: one renamed, one deleted, one added.
    auto remotes = villa->remotes.remoteList();
    // A copy, so the remote held in the list is not renamed behind the back of saveRemote.
    auto renamed = std::make_shared<URRemote>(*remotes[0]);
    renamed->name = "Old TV";
    ASSERT_NO_FATAL_FAILURE(step([&] { lists.saveRemote(*villa, renamed); }));
    // Takes out Cooler. With the addition that follows, the list is then Old TV, Gate, New.
    ASSERT_NO_FATAL_FAILURE(step([&] { lists.deleteRemotes(*villa, {remotes[1]}); }));
    ASSERT_NO_FATAL_FAILURE(step([&] {
        lists.saveRemote(*villa, std::make_shared<URRemote>(URRemote(kBackupVillaId, 1, "New")));
    }));

    const BuildingFileStore::Listing listing = world.list();
    ASSERT_EQ(listing.files.size(), 1u);
    // No cipher is passed, as the backup was uploaded as plain JSON.
    const BackupContent content = readBackupFile(world.download(listing.files[0]));
    ASSERT_EQ(content.fault, BackupFault::none);
    std::vector<Json> elements(content.elements.begin(), content.elements.end());
    const auto read = readBackupRemotes(*villa, elements);
    ASSERT_EQ(read.size(), 3u);
    // Still holds the false of the refused restore, which would end the wait at once.
    saved.reset();
    lists.restoreRemotes(*villa, read, [&saved](bool done) { saved = done; });
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, true);
    // Three saves, the rename, the delete and the addition make 6; the whole restore adds one
    // more, not one for each remote. The callback and the version are awaited separately.
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.version() == 7; }));
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{"", "ریموتها با موفقیت بازنشانی شدند"}));

    // Replaced in place, the deleted one appended; the one added since stays.
    const Json after = villa->remotes.list()->toJson();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2]["name"], "New");
    // The list is now TV, Gate, New, Cooler. Without New at index 2 that is TV, Gate, Cooler,
    // while the backup has TV, Cooler, Gate. Swapping its last two makes both orders equal, so the
    // texts can be compared.
    Json restored = after;
    restored.erase(2);
    Json expected = Json::parse(before);
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(restored.dump(), expected.dump()) << "each backed-up remote byte for byte";

    // The server keeps the same list, enciphered with the building's cipher.
    const QByteArray onServer = world.serverList();
    // An enciphered list does not parse as JSON, and a discarded result is how this parser reports
    // that.
    EXPECT_TRUE(parseJsonOrDiscarded(onServer.toStdString()).is_discarded()) << "not plain";
    QByteArray plain = villa->cipher().decryptBytes(onServer);
    // Deciphering can leave padding behind the text. The list is an array, so its last closing
    // bracket marks the end.
    plain.truncate(plain.lastIndexOf(']') + 1);
    EXPECT_EQ(plain.toStdString(), after.dump());
}

} // namespace
} // namespace halvoro
