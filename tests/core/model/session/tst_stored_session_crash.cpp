#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/session/SessionContext.h"
#include "core/model/session/StoredSession.h"
#include "core/model/store/InstallKeyFile.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StorageManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace halvoro;

namespace {

constexpr std::size_t kItems = 1500;

// The fixture account with its first building grown to `kItems` items: a write that takes long
// enough to be killed in the middle of.
Json largeAccount() {
    Json record = test::userFixture();
    Json& items = record["buildings"][0]["items"];
    // Copies of an item the reader keeps.
    const std::int64_t kept = User::fromJson(record)->buildings.at(0)->items().at(0)->id;
    const Json model = *std::find_if(items.begin(), items.end(),
                                     [kept](const Json& item) { return item["id"] == kept; });
    for (std::int64_t id = 50'000; items.size() < kItems; ++id) {
        Json item = model;
        item["id"] = id;
        items.push_back(std::move(item));
    }
    return record;
}

// The account as saved in round `version`: its name tells the versions apart. Every name has
// one length, so that every whole store file has one size.
std::string storedSessionCrashNameOf(int version) {
    const std::string digits = std::to_string(version);
    return "saved " + std::string(6 - digits.size(), '0') + digits;
}

// Whether `writer` holds a file of `folder` open. Qt writes a save file unnamed where the
// system allows it, so the folder itself shows the write only for the instant of the final
// rename; the writer's open file shows it for the whole write.
bool holdsFileIn(pid_t writer, const QString& folder) {
    const std::string prefix = QDir(folder).canonicalPath().toStdString() + '/';
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(writer) + "/fd";
    for (std::filesystem::directory_iterator it(fds, error), end; !error && it != end;
         it.increment(error)) {
        const std::string target = std::filesystem::read_symlink(it->path(), error).string();
        if (!error && target.starts_with(prefix)) return true;
        error.clear();
    }
    return false;
}

// Whether a save is under way: the writer holds a file of the store folder open, the folder
// holds a file besides the store, or the store file is not of a whole account's size. A sound
// save shows only the first two; one that rewrites the file in place shows the last, and is
// killed in the middle of it.
bool saveUnderWay(pid_t writer, const QString& folder, qint64 wholeSize) {
    if (holdsFileIn(writer, folder)) return true;
    if (QDir(folder).entryList(QDir::Files).size() > 1) return true;
    return QFileInfo(StorageManager::filePath(folder)).size() != wholeSize;
}

// In the child: saves versions from `first` on, reporting each one saved, until killed.
[[noreturn]] void saveForever(const test::StoreTestFolder& files, int first, int reportFd) {
    InstallKeyFile keys(files.keyFolder());
    StorageManager store;
    if (!store.init(files.storeFolder())) _exit(2);
    SecureValues secrets(keys, store);
    StoredSession session(store, secrets);
    const auto user = User::fromJson(largeAccount());
    for (int version = first;; ++version) {
        user->name = storedSessionCrashNameOf(version);
        if (!session.save(*user)) _exit(3);
        if (write(reportFd, &version, sizeof version) != sizeof version) _exit(4);
    }
}

} // namespace

// The account is saved at the end of every synchronisation; a kill at any moment of that must
// leave the last whole account, never a part of one or none.
TEST(StoredSessionCrash, AKillWhileSavingLeavesTheLastOrTheNewAccountWhole) {
    test::StoreTestFolder files;
    const std::size_t items = User::fromJson(largeAccount())->buildings.at(0)->items().size();
    ASSERT_GE(items, kItems - 10);
    int confirmed = -1;
    for (int round = 0; round < 5; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            saveForever(files, confirmed + 1, pipeFds[1]);
        }
        close(pipeFds[1]);
        int version = 0;
        ASSERT_EQ(read(pipeFds[0], &version, sizeof version), ssize_t(sizeof version));
        // Kill as soon as the next save shows on disk.
        const QString folder = files.storeFolder();
        const qint64 wholeSize = QFileInfo(StorageManager::filePath(folder)).size();
        const int watchMs = test::hangDeadlineMs();
        QElapsedTimer waiting;
        waiting.start();
        bool caught = false;
        while (!(caught = saveUnderWay(child, folder, wholeSize)) && waiting.elapsed() < watchMs) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed: " << WEXITSTATUS(status);
        ASSERT_TRUE(caught) << "round " << round << ": no save seen under way";
        confirmed = version;
        while (read(pipeFds[0], &version, sizeof version) == ssize_t(sizeof version))
            confirmed = version;
        close(pipeFds[0]);

        InstallKeyFile keys(files.keyFolder());
        StorageManager store;
        ASSERT_TRUE(store.init(files.storeFolder()));
        SecureValues secrets(keys, store);
        const SessionContext context;
        const auto restored = StoredSession(store, secrets).restore(context);
        ASSERT_TRUE(restored.has_value()) << "round " << round << ": no account after the kill";
        const User& user = **restored;
        EXPECT_TRUE(user.name == storedSessionCrashNameOf(confirmed) ||
                    user.name == storedSessionCrashNameOf(confirmed + 1))
            << "round " << round << ": " << user.name << ", last saved " << confirmed;
        ASSERT_FALSE(user.buildings.empty());
        EXPECT_EQ(user.buildings[0]->items().size(), items) << "round " << round;
        if (user.name == storedSessionCrashNameOf(confirmed + 1)) ++confirmed;
    }
}
