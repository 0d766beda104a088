#include "core/model/store/StorageManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace halvoro;

namespace {

// Values of very different sizes, so that a torn write would show.
std::string valueFor(int n) {
    return "n" + std::to_string(n) + ":" +
           std::string(std::size_t(1 + n % 5) * 20000, char('a' + n % 26));
}

// Parses a value written by valueFor; -1 when it is not one.
int counterOf(const std::string& value) {
    const auto colon = value.find(':');
    if (value.empty() || value[0] != 'n' || colon == std::string::npos) return -1;
    const int n = std::stoi(value.substr(1, colon - 1));
    return valueFor(n) == value ? n : -1;
}

qint64 fileSizeFor(int n) {
    return qint64(halvoro::Json{{"value", valueFor(n)}}.dump().size());
}

struct WholeSizes {
    qint64 sizes[3];
    explicit WholeSizes(int confirmed)
        : sizes{fileSizeFor(confirmed), fileSizeFor(confirmed + 1), fileSizeFor(confirmed + 2)} {}
    bool contains(qint64 size) const {
        return size == sizes[0] || size == sizes[1] || size == sizes[2];
    }
};

// In the child: writes values from `first` on, reporting each persisted one, until killed.
[[noreturn]] void writeForever(const QString& folder, int first, int reportFd) {
    StorageManager store;
    if (!store.init(folder)) _exit(2);
    for (int n = first;; ++n) {
        if (!store.writeString("value", valueFor(n))) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Whether the folder shows a write under way: a file besides the store, or a store file whose
// size is not that of a recent whole value. A sound writer never shows the second; a writer
// that truncates in place does, and is then killed in the middle of it.
bool writeUnderWay(const QString& folder, const WholeSizes& whole) {
    if (QDir(folder).entryList(QDir::Files).size() > 1) return true;
    return !whole.contains(QFileInfo(StorageManager::filePath(folder)).size());
}

} // namespace

TEST(StorageManagerCrash, AWriterKilledMidWriteLeavesTheOldOrTheNewValue) {
    test::StoreTestFolder files;
    const QString folder = files.storeFolder();
    int confirmed = -1;

    for (int round = 0; round < 8; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeForever(folder, confirmed + 1, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Let a few writes through, then kill the writer as soon as the next one shows on disk.
        int n = 0;
        for (int seen = 0; seen < 1 + round % 3; ++seen) {
            ASSERT_EQ(read(pipeFds[0], &n, sizeof n), ssize_t(sizeof n)) << "writer died";
            confirmed = n;
        }
        const WholeSizes whole(confirmed);
        const int watchMs = test::hangDeadlineMs();
        QElapsedTimer waiting;
        waiting.start();
        bool caught = false;
        while (!(caught = writeUnderWay(folder, whole)) && waiting.elapsed() < watchMs) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(caught) << "round " << round << ": no write seen under way in " << watchMs
                            << " ms";
        while (read(pipeFds[0], &n, sizeof n) == ssize_t(sizeof n))
            confirmed = n;
        close(pipeFds[0]);

        StorageManager nextRun;
        ASSERT_TRUE(nextRun.init(folder)) << "round " << round;
        const int stored = counterOf(nextRun.readString("value"));
        ASSERT_TRUE(stored == confirmed || stored == confirmed + 1)
            << "round " << round << ": stored " << stored << ", last confirmed " << confirmed;
        confirmed = stored;
    }
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.broken-*")}, QDir::Files).isEmpty());
}
