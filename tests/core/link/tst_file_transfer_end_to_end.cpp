/*
 * Sends and fetches whole files between the client and a simulated board, over UDP with and
 * without keys and through a broker. Each test starts the world first, then write() or read()
 * begins a transfer and returns at once with an Outcome that the callbacks fill while waitFor()
 * waits. The results, bytes and progress are then compared with the simulator's file store or with
 * the fault that was set before the transfer.
 */
#include "core/link/FTP.h"
#include "testkit/EventLoopWait.h"
#include "testkit/RandomBytes.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <list>
#include <optional>

using namespace halvoro;

namespace {

constexpr char kPath[] = "/0:/big.bin";
using Route = test::BoardRoute;

// Fault and store settings by assignment: the structs grow with the simulator.
template <typename Settings> Settings with(const std::function<void(Settings&)>& set) {
    // Starts from the defaults, so a setting that the function does not assign keeps its default
    // value.
    Settings settings;
    set(settings);
    return settings;
}
using Faults = boardsim::FileFaults;
using Files = boardsim::FileTransferConfig;

// What the caller of one transfer heard.
struct Outcome {
    // Set when a write ends, well or not, but for a read only when it fails; a read that succeeds
    // fills data instead. That is why ended() accepts either.
    std::optional<std::int64_t> result;
    std::optional<QByteArray> data;
    std::vector<std::int64_t> progress;
    bool ended() const { return result || data; }
};

// Transfers of the whole client with a simulated board that keeps files.
class FileTransferEndToEnd : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    Outcome& write(const QByteArray& data, const std::string& path = kPath) {
        Outcome& outcome = outcomes.emplace_back();
        // The FTP object is gone after this statement, while the transfer runs on and reports
        // through the callbacks.
        FTP(app().fileTransfers(), board())
            .send(
                true, path, data, [&outcome](std::int64_t r) { outcome.result = r; },
                [&outcome](std::int64_t p) { outcome.progress.push_back(p); });
        return outcome;
    }
    Outcome& read(const std::string& path = kPath, bool raw = true) {
        Outcome& outcome = outcomes.emplace_back();
        FTP(app().fileTransfers(), board())
            .receive(
                path, [&outcome](const QByteArray& data) { outcome.data = data; },
                [&outcome](std::int64_t r) { outcome.result = r; }, raw,
                [&outcome](std::int64_t p) { outcome.progress.push_back(p); });
        return outcome;
    }
    static bool waitFor(const Outcome& outcome) {
        return test::waitUntil([&outcome] { return outcome.ended(); });
    }

    static void expectProgressInOrderTo100(const Outcome& outcome) {
        // An ASSERT leaves only this helper, but that is enough to keep back() from being called
        // on an empty vector.
        ASSERT_FALSE(outcome.progress.empty());
        EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
        // is_sorted accepts equal neighbours, so this second check is what makes the values
        // strictly rising: 10, 10, 100 passes the first and fails here.
        EXPECT_EQ(std::adjacent_find(outcome.progress.begin(), outcome.progress.end()),
                  outcome.progress.end())
            << "each value once";
        EXPECT_EQ(outcome.progress.back(), 100);
    }

    // Writes 1 MiB and reads it back.
    void roundTrip() {
        // The file has 1,048,576 bytes and the stored form one more, a closing zero. The read is
        // raw and must return that byte too.
        const QByteArray file = test::randomBytes(1 << 20);
        const QByteArray stored = file + QByteArray(1, '\0'); // text files end as C strings
        Outcome& written = write(file);
        ASSERT_TRUE(waitFor(written));
        ASSERT_EQ(written.result, 0);
        expectProgressInOrderTo100(written);
        ASSERT_TRUE(simulator->fileStore().get(QString::fromLatin1(kPath)).has_value());
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both megabyte arrays on a
        // mismatch.
        EXPECT_TRUE(*simulator->fileStore().get(QString::fromLatin1(kPath)) == stored);

        Outcome& readBack = read();
        ASSERT_TRUE(waitFor(readBack));
        ASSERT_TRUE(readBack.data) << "failed with " << readBack.result.value_or(0);
        EXPECT_TRUE(*readBack.data == stored) << "byte-equal";
        expectProgressInOrderTo100(readBack);
        // Both the write and the read must have left the list of transfers once they ended.
        EXPECT_TRUE(app().fileTransfers().list().empty());
    }

    // A list because its elements stay where they are as it grows: the callbacks and the tests
    // hold references to earlier outcomes while new ones are added.
    std::list<Outcome> outcomes;
};

TEST_F(FileTransferEndToEnd, OneMebibyteOverUdpWithKeys) {
    // An ASSERT that fails inside start() returns only from start(); this wrapper ends the test
    // too, before it uses a world that is not ready.
    ASSERT_NO_FATAL_FAILURE(start(Route::UdpWithKeys));
    roundTrip();
}

TEST_F(FileTransferEndToEnd, OneMebibyteOverUdpWithoutKeys) {
    ASSERT_NO_FATAL_FAILURE(start(Route::UdpWithoutKeys));
    roundTrip();
}

TEST_F(FileTransferEndToEnd, OneMebibyteThroughTheBroker) {
    ASSERT_NO_FATAL_FAILURE(start(Route::Broker));
    roundTrip();
}

TEST_F(FileTransferEndToEnd, TheClientRecoversFromWhatTheBoardGetsWrong) {
    // Out of order, only the chunk the client waits for counts: a read then moves one chunk per
    // re-request (a second), so that case reads a short file.
    const struct {
        const char* why;
        boardsim::FileFaults faults;
        // Rows that give no size use these 20,487 bytes; the out-of-order row gives 3,067.
        qsizetype size = 20 * 1024 + 7;
    } cases[] = {
        {"a write chunk lost", with<Faults>([](Faults& f) { f.dropChunkAt = 5 * 1024; })},
        {"a read chunk lost", with<Faults>([](Faults& f) { f.dropChunkAt = 9 * 1024; })},
        {"a read chunk damaged twice", with<Faults>([](Faults& f) {
             f.corruptChunkAt = 3 * 1024;
             // Damage that stops after two times must be overcome. The next test sets 100 times
             // and expects the transfer to fail as corrupted.
             f.corruptTimes = 2;
         })},
        {"read windows out of order", with<Faults>([](Faults& f) { f.reverseReadWindows = true; }),
         3 * 1024 - 5},
    };
    ASSERT_NO_FATAL_FAILURE(start(Route::UdpWithoutKeys, with<Files>([](Files& f) {
                                      f.window = 4;
                                      f.chunkChecksums = true;
                                  })));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row has its own path, /0:/f0 to /0:/f3, so a read cannot be satisfied by the file
        // an earlier row left.
        const std::string path = "/0:/f" + std::to_string(n++);
        // The faults stay set for both the write and the read back, so one loop serves faults of
        // either direction.
        simulator->setFileFaults(c.faults);
        const QByteArray file = test::randomBytes(c.size);
        const QByteArray stored = file + QByteArray(1, '\0');
        Outcome& written = write(file, path);
        ASSERT_TRUE(waitFor(written));
        EXPECT_EQ(written.result, 0);
        Outcome& readBack = read(path);
        ASSERT_TRUE(waitFor(readBack));
        ASSERT_TRUE(readBack.data);
        EXPECT_TRUE(*readBack.data == stored);
    }
}

TEST_F(FileTransferEndToEnd, TheBoardsRefusalsAndFailuresReachTheCallerAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start(Route::UdpWithKeys, with<Files>([](Files& f) {
                                      f.window = 2;
                                      f.chunkChecksums = true;
                                  })));
    // Placed in the store directly, so the reads have a file without a transfer before them. The
    // writes below go to /0:/other and leave it as it is.
    simulator->fileStore().put(QString::fromLatin1(kPath), test::randomBytes(8 * 1024));
    const struct {
        const char* why;
        boardsim::FileFaults faults;
        bool reading;
        // The board's refusal code reaches the caller unchanged: refuseStart 2 gives 2, and 5
        // gives 5.
        std::int64_t expected;
    } cases[] = {
        {"a refused write", with<Faults>([](Faults& f) { f.refuseStart = 2; }), false, 2},
        {"a refused read", with<Faults>([](Faults& f) { f.refuseStart = 5; }), true, 5},
        {"a write failed midway", with<Faults>([](Faults& f) { f.failAfterFirstWindow = true; }),
         false, 3},
        {"a read failed midway", with<Faults>([](Faults& f) { f.failAfterFirstWindow = true; }),
         true, 3},
        {"a chunk that stays damaged", with<Faults>([](Faults& f) {
             f.corruptChunkAt = 2048;
             f.corruptTimes = 100;
         }),
         true, FtpResult::corrupted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        simulator->setFileFaults(c.faults);
        QElapsedTimer elapsed;
        elapsed.start();
        Outcome& outcome = c.reading ? read() : write(test::randomBytes(6000), "/0:/other");
        ASSERT_TRUE(waitFor(outcome));
        EXPECT_EQ(outcome.result, c.expected);
        // A read that fails midway must not hand over the part it already has.
        EXPECT_FALSE(outcome.data);
        EXPECT_LT(elapsed.elapsed(), test::scaledMs(5000)) << "not the 20 s watchdog";
        // A failed transfer must leave the list as well, before the next row starts another.
        EXPECT_TRUE(app().fileTransfers().list().empty());
    }
}

TEST_F(FileTransferEndToEnd, TheWatchdogGivesUpOnASilentBoardAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(start(Route::UdpWithoutKeys, {}, false));
    simulator->setFileFaults(with<Faults>([](Faults& f) { f.silentAfterStart = true; }));
    // The test moves this clock itself, so the 20 seconds of the watchdog pass without real
    // waiting.
    auto& clock = world->app.clock;
    Outcome& outcome = read();
    simulator->fileStore().put(QString::fromLatin1(kPath), "content");
    // The board goes silent only after the start, so the transfer must be open there before the
    // clock moves.
    ASSERT_TRUE(
        test::waitUntil([this] { return simulator->fileTransfers().openTransfers() == 1; }));
    // After 19 seconds the transfer must still be waiting; the single second that follows ends it,
    // which pins the limit at 20.
    for (int second = 0; second < 19; ++second)
        clock.advance(1000);
    EXPECT_FALSE(outcome.ended());
    clock.advance(1000);
    EXPECT_EQ(outcome.result, FtpResult::timedOut);
    // The result is there as soon as the clock moves, but the cancel has to travel to the
    // simulator, so it is waited for.
    ASSERT_TRUE(test::waitUntil([this] {
        return simulator->received(CommandTypes::COMM_FTP_CANCEL) == 1;
    })) << "the board is told";
}

} // namespace
