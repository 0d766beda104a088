// What the backups make of names, files and a building's remotes, without a server: the label of
// a stored file, the store folders, a downloaded file read whole or not at all, and the remotes
// grouped by the board their codes leave from.
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/backups/BackupFiles.h"
#include "core/services/backups/RemoteBackups.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(BackupFiles, AStoredFileIsLabelledByItsTimeOnThePersianCalendar) {
    // A fixed present, so that the names falling back to the current time have a known label: this
    // date is 27 Azar 1405.
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 0, 0));
    // A name is split at its dashes into six pieces, and the label drops the seconds. For the
    // dates: 20 March 2024 is 1 Farvardin 1403, so 1 May is day 43 of that year, and after the 31
    // days of Farvardin it is 12 Ordibehesht. The ending may be missing or doubled without
    // changing the label.
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"2024-05-01-10-20-30.data", "12 اردیبهشت 1403 ساعت 10:20"},
        {"2024-03-20-00-00-00.data", "1 فروردین 1403 ساعت 00:00"},
        {"2024-05-01-09-05-00", "12 اردیبهشت 1403 ساعت 09:05"},
        {"2024-05-01-10-20-30.data.data", "12 اردیبهشت 1403 ساعت 10:20"},
        // Fewer than six pieces: the whole name read as a time.
        {"2024-05-01T23:59:00.data", "12 اردیبهشت 1403 ساعت 23:59"},
        // No time at all, or six pieces that name none: the current time.
        {"backup.data", "27 آذر 1405 ساعت 10:00"},
        {"2024-13-01-10-20-30.data", "27 آذر 1405 ساعت 10:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupFileLabel(c.name, now), c.label) << c.name;
}

TEST(BackupFiles, EachKindAndEnvironmentHasItsFolderAndHistory) {
    // The mode gives the folder's name, the employee environment adds "Emp" to it, and the
    // environment alone decides how many files are kept: 5 for a user, 3 for an employee.
    const struct {
        BackupRestoreMode mode;
        BackupRestoreEmployeeMode environment;
        const char* folder;
        int history;
    } cases[] = {
        {BackupRestoreMode::Scenario, BackupRestoreEmployeeMode::User, "Scenario", 5},
        {BackupRestoreMode::Scenario, BackupRestoreEmployeeMode::Employee, "ScenarioEmp", 3},
        {BackupRestoreMode::Program, BackupRestoreEmployeeMode::User, "Program", 5},
        {BackupRestoreMode::Program, BackupRestoreEmployeeMode::Employee, "ProgramEmp", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backupFolder(c.mode, c.environment), c.folder);
        EXPECT_EQ(backupHistoryCount(c.environment), c.history) << c.folder;
    }
    // These values go to the server with each upload, so a change here would make the app look for
    // its stored backups in another folder.
    EXPECT_STREQ(kRemoteBackupFolder, "RemoteBackup");
    EXPECT_EQ(kRemoteBackupHistory, 3);
    // Equals the largest history in this test, the 5 of a user.
    EXPECT_EQ(kMostBackups, 5u);
}

TEST(BackupFiles, ADownloadedBackupReadsWholeOrNotAtAll) {
    const Cipher cipher("0123456789abcdef");
    // Two elements in 35 bytes. The first 20, used for the "cut short" case, end inside the first
    // element's name, so the text cannot be parsed.
    const QByteArray list = R"([{"id":"1","name":"TV"},{"id":"2"}])";
    const struct {
        const char* what;
        // No value stands for a download that failed, an empty array for one that brought nothing.
        // Both must give notDownloaded, not unreadable.
        std::optional<QByteArray> bytes;
        BackupFault fault;
    } cases[] = {
        {"a failed download", std::nullopt, BackupFault::notDownloaded},
        {"an empty body", QByteArray(), BackupFault::notDownloaded},
        {"a JSON array of objects", list, BackupFault::none},
        {"the same enciphered with the building's cipher", cipher.encrypt(list), BackupFault::none},
        {"not JSON", "<html>502</html>", BackupFault::unreadable},
        {"cut short", list.left(20), BackupFault::unreadable},
        {"not UTF-8", QByteArray("[{\"name\":\"\xff\xfe\"}]"), BackupFault::unreadable},
        {"an object, not a list", R"({"id":"1"})", BackupFault::unreadable},
        {"an element that is no object", R"([{"id":"1"},7])", BackupFault::unreadable},
        {"enciphered with another key", Cipher("fedcba9876543210").encrypt(list),
         BackupFault::unreadable},
    };
    // The cipher is handed over in every case, also for the plain list, so plain JSON has to be
    // accepted even when a cipher is at hand.
    for (const auto& c : cases) {
        const BackupContent read = readBackupFile(c.bytes, &cipher);
        EXPECT_EQ(read.fault, c.fault) << c.what;
        // A fault leaves no elements at all. In [{"id":"1"},7] the first element is fine, yet it
        // must not be returned either.
        EXPECT_EQ(read.elements.size(), c.fault == BackupFault::none ? 2u : 0u) << c.what;
    }
}

// An IR sender on board 100 and an RF sender on board 101, both boards without a uid.
std::unique_ptr<test::ItemWorld> twoSendersWorld(const char* mainUid) {
    // The account's JSON is edited through the callback, so the uids and the moved item are in the
    // building when the tests get it. Only the RF item is moved to board 101; the IR item stays
    // where the account puts it, on board 100.
    return std::make_unique<test::ItemWorld>(
        test::itemRecordsOfEveryKind(), [mainUid](Json& account) {
            Json& building = account["buildings"][0];
            building["devices"][0]["uid"] = mainUid;
            building["devices"][1]["uid"] = "";
            for (Json& item : building["items"])
                if (item["id"] == test::itemIdOf(ItemTypes::universalRfRemote))
                    item["device_id"] = 101;
        });
}

// Goes through URRemote, so a record has exactly the form toJson writes. That lets the tests
// compare records that were read and written again as text.
Json remoteRecord(const std::string& id, std::int64_t itemId, const std::string& name) {
    URRemote remote(10, itemId, name);
    remote.id = id;
    return remote.toJson();
}

TEST(RemoteBackups, RemotesAreGroupedByTheirBoardInOrderOfFirstSight) {
    const std::int64_t ir = test::itemIdOf(ItemTypes::universalIrRemote);
    const std::int64_t rf = test::itemIdOf(ItemTypes::universalRfRemote);
    // Index 0 and 3 belong to the RF sender on board 101, index 1 to the IR sender on board 100.
    // Item 9999 is not in the building, so index 2 finds no board, and index 4 has a type that
    // cannot be read. As the RF remote comes first, board 101 is the first group although its id
    // is higher.
    const Json list =
        Json::array({remoteRecord("1000001", rf, "Gate"), remoteRecord("1000002", ir, "TV"),
                     remoteRecord("1000003", 9999, "Gone"), remoteRecord("1000004", rf, "Garage"),
                     Json{{"name", "Broken"}, {"type", "no such type"}}});
    // A board's key and label are its uid. Without one the key is the device id and the label is
    // made from that id, so key "101" stands for a board with an empty uid.
    const struct {
        const char* mainUid;
        std::vector<std::pair<std::string, std::string>> boards;
    } cases[] = {
        {"HV-MAIN-1", {{"101", "دستگاه 101"}, {"HV-MAIN-1", "HV-MAIN-1"}}},
        // Two boards with the same empty uid form two groups, by id.
        {"", {{"101", "دستگاه 101"}, {"100", "دستگاه 100"}}},
    };
    for (const auto& c : cases) {
        const auto world = twoSendersWorld(c.mainUid);
        Building& building = world->building();
        building.remotes.take(RemoteList::fromJson(list), 1);

        const auto groups = groupRemotes(building);
        // Asserted, not expected, because the lines below index into the groups.
        ASSERT_EQ(groups.boards.size(), 2u);
        std::vector<std::pair<std::string, std::string>> boards;
        for (const auto& group : groups.boards)
            boards.emplace_back(group.board.key, group.board.label);
        EXPECT_EQ(boards, c.boards);
        ASSERT_EQ(groups.boards[0].members.size(), 2u);
        EXPECT_EQ(groups.boards[0].members[1]->name, "Garage");
        ASSERT_EQ(groups.withoutBoard.size(), 1u) << "the unreadable element is no remote here";
        EXPECT_EQ(groups.withoutBoard[0]->name, "Gone");

        // The same elements in a backup: by index, the unreadable one without a board.
        const auto entries = groupBackupEntries(building, list);
        ASSERT_EQ(entries.boards.size(), 2u);
        EXPECT_EQ(entries.boards[0].members, (std::vector<std::size_t>{0, 3}));
        EXPECT_EQ(entries.boards[1].members, (std::vector<std::size_t>{1}));
        EXPECT_EQ(entries.withoutBoard, (std::vector<std::size_t>{2, 4}));
    }
}

TEST(RemoteBackups, ABackupHoldsTheChosenRemotesInListOrder) {
    const auto world = twoSendersWorld("HV-MAIN-1");
    Building& building = world->building();
    const std::int64_t ir = test::itemIdOf(ItemTypes::universalIrRemote);
    // All three sit on the same board, so grouping plays no part in the order checked here.
    const Json list =
        Json::array({remoteRecord("1000001", ir, "A"), remoteRecord("1000002", ir, "B"),
                     remoteRecord("1000003", ir, "C")});
    building.remotes.take(RemoteList::fromJson(list), 1);
    EXPECT_EQ(remoteIds(building), (std::vector<std::string>{"1000001", "1000002", "1000003"}));
    // Ticked C, then A: the file keeps the list's order, each remote's record as it writes it.
    const QByteArray file = remoteBackupBytes(building, {"1000003", "1000001"});
    // Compared with the records the list was built from, so this also shows that reading a remote
    // and writing it again changes no byte.
    EXPECT_EQ(file, QByteArray::fromStdString(Json::array({list[0], list[2]}).dump()));
}

TEST(ScenarioProgramBackups, ABoardFileIsTheElementWithoutTheReviewKeys) {
    const Json element =
        Json::parse(R"({"id":"5","name":"Night","enabled":true,"uploaded":true,"size":2})");
    // Only "enabled" and "uploaded" are dropped; the other keys keep their order and values. The
    // result has no closing NUL, which a caller must add when comparing it with a file on the
    // board.
    EXPECT_EQ(ScenarioProgramBackups::boardFileOf(element),
              R"({"id":"5","name":"Night","size":2})");
}

} // namespace
} // namespace halvoro
