// File transfer throughput: the whole client (FTP, the transfer list, the UDP transport, the
// simulated board's file store) writing and reading a file, against a raw UDP peer that speaks
// the same protocol to a second simulated board with nothing else around it: the same chunk
// frames, the same window, one frame per millisecond as the protocol asks of a sender, and the
// same acknowledgements. That raw peer is the protocol's own ceiling; the goal is at least 0.7 of
// it. Both run on loopback on one event loop, in turn in every iteration, at 64 KiB and 4 MiB;
// read the medians of three repetitions.

#include "BenchLoop.h"
#include "core/link/FTP.h"
#include "core/protocol/file/COMM_FTP_START.h"
#include "core/protocol/file/FtpTransferCommand.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/RandomBytes.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kRawUserId = 77;
constexpr int kWaitMs = 60'000;

// A bare peer of a simulated board without keys: it logs in with a plain frame and then moves
// files with nothing but the protocol's frames.
class RawPeer {
public:
    explicit RawPeer(quint16 boardPort) : boardPort_(boardPort) {
        socket_.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { readPending(); });
        pacer_.setTimerType(Qt::PreciseTimer);
        pacer_.setSingleShot(true);
        QObject::connect(&pacer_, &QTimer::timeout, [this] { sendNextChunk(); });
    }

    bool logIn() {
        loggedIn_ = false;
        sendCommand(COMM_SYS_LOGIN_PLAIN());
        return bench::runUntil([this] { return loggedIn_; }, kWaitMs);
    }

    bool write(const QByteArray& data) {
        data_ = data + QByteArray(1, '\0');
        return transfer(1, qsizetype(data_.size()));
    }
    bool read(qsizetype expectedSize) {
        data_.clear();
        return transfer(0, 0) && data_.size() == expectedSize;
    }

private:
    // The smallest login a board without keys answers.
    class COMM_SYS_LOGIN_PLAIN : public Command {
    public:
        CommandTypes commandType() const override { return CommandTypes::COMM_SYS_LOGIN; }
        Json toJson() const override { return Json{{"id", kRawUserId}, {"uv", 0}}; }
    };

    bool transfer(std::int64_t rw, qsizetype size) {
        done_ = false;
        key_ = 1000 + (key_ + 1) % 8999;
        sendCommand(COMM_FTP_START(key_, "/0:/raw.bin", rw, size, 0, true, std::nullopt, true));
        return bench::runUntil([this] { return done_; }, kWaitMs);
    }
    void sendCommand(const Command& command) {
        socket_.writeDatagram(LegacyFrame::prepareMessage(command, kRawUserId, false),
                              QHostAddress::LocalHost, boardPort_);
    }
    void sendFrame(const QByteArray& frame) {
        socket_.writeDatagram(frame, QHostAddress::LocalHost, boardPort_);
    }

    void readPending() {
        while (socket_.hasPendingDatagrams()) {
            const QByteArray frame = socket_.receiveDatagram().data();
            const CommandTypes type = LegacyFrame::commandParser(frame).commandType();
            if (type == CommandTypes::COMM_FTP_FILE_DATA)
                fileData(frame);
            else
                message(type, parseJsonOrDiscarded(LegacyFrame::messageParser(
                                  frame, test::SimulatedBoardWorld::kBoardKey)));
        }
    }
    void message(CommandTypes type, const Json& body) {
        if (type == CommandTypes::COMM_SYS_LOGIN) loggedIn_ = true;
        if (type == CommandTypes::COMM_FTP_DONE) done_ = true;
        if (type != CommandTypes::COMM_FTP_START || body.value("r", -1) != 0) return;
        tag_ = std::uint32_t(body.value("tag", 0));
        window_ = int(body.value("buff", 16));
        if (body.value("rw", 0) == 1) return startWindow(0);
        size_ = body.value("size", std::int64_t(0));
        data_ = QByteArray(qsizetype(size_), '\0');
        offset_ = 0;
        received_ = 0;
        sendFrame(FtpFrame::acknowledgement(tag_, std::uint32_t(key_), 0));
    }
    void fileData(const QByteArray& frame) {
        const auto header = FtpFrame::parse(frame);
        if (!header || header->key != std::uint32_t(key_)) return;
        if (header->direction == FtpFrame::Write) return startWindow(header->offset);
        if (header->offset != offset_) return;
        const qsizetype count =
            std::min<qsizetype>({frame.size() - FtpFrame::kHeaderSize, FtpFrame::kChunkSize,
                                 qsizetype(size_ - offset_)});
        std::copy_n(frame.constData() + FtpFrame::kHeaderSize, count, data_.data() + offset_);
        offset_ += FtpFrame::kChunkSize;
        if (++received_ % window_ == 0)
            sendFrame(FtpFrame::acknowledgement(tag_, std::uint32_t(key_), offset_));
        if (std::int64_t(offset_) >= size_) {
            sendCommand(COMM_FTP_DONE(0, tag_));
            done_ = true;
        }
    }
    void startWindow(std::uint32_t offset) {
        positions_ = FtpFrame::windowPositions(data_.size(), offset, window_);
        next_ = 0;
        sendNextChunk();
    }
    void sendNextChunk() {
        if (next_ >= positions_.size()) return;
        sendFrame(FtpFrame::writeChunk(tag_, positions_[next_++], data_, true));
        if (next_ < positions_.size()) pacer_.start(1);
    }

    quint16 boardPort_;
    QUdpSocket socket_;
    QTimer pacer_;
    bool loggedIn_ = false;
    bool done_ = false;
    std::int64_t key_ = 0;
    std::uint32_t tag_ = 0;
    int window_ = 16;
    QByteArray data_;
    std::int64_t size_ = 0;
    std::uint32_t offset_ = 0;
    int received_ = 0;
    std::vector<std::uint32_t> positions_;
    std::size_t next_ = 0;
};

// The client against one simulated board, the raw peer against another.
struct Setup {
    test::SimulatedBoardWorld client;
    std::unique_ptr<boardsim::BoardSimulator> rawBoard;
    std::unique_ptr<RawPeer> raw;

    bool start() {
        client.start(test::BoardRoute::UdpWithoutKeys);
        if (!client.world || !client.session().localUp()) return false;
        boardsim::BoardSimConfig config;
        config.id = 200;
        config.uid = "HV-RAW-1";
        config.keyText = test::SimulatedBoardWorld::kBoardKey;
        config.infoLabel = test::kInfoLabel;
        rawBoard = std::make_unique<boardsim::BoardSimulator>(config);
        if (!rawBoard->start()) return false;
        raw = std::make_unique<RawPeer>(rawBoard->port());
        return raw->logIn();
    }

    bool clientWrite(const QByteArray& data) {
        std::optional<std::int64_t> result;
        FTP(client.app().fileTransfers(), client.board())
            .send(true, "/0:/client.bin", data, [&result](std::int64_t r) { result = r; });
        return bench::runUntil([&] { return result.has_value(); }, kWaitMs) && result == 0;
    }
    bool clientRead(qsizetype expectedSize) {
        std::optional<QByteArray> data;
        bool failed = false;
        FTP(client.app().fileTransfers(), client.board())
            .receive(
                "/0:/client.bin", [&data](const QByteArray& bytes) { data = bytes; },
                [&failed](std::int64_t) { failed = true; }, true);
        return bench::runUntil([&] { return data.has_value() || failed; }, kWaitMs) && data &&
               data->size() == expectedSize;
    }
};

// Null when the boards did not start.
Setup* setup() {
    static Setup* made = [] {
        auto* s = new Setup();
        if (!s->start()) {
            delete s;
            return static_cast<Setup*>(nullptr);
        }
        return s;
    }();
    return made;
}

void reportThroughput(benchmark::State& state, double bytes) {
    // sideBySide reports each side's mean time in microseconds: bytes per microsecond is MB/s.
    const double raw = bytes / state.counters["raw_us"];
    const double client = bytes / state.counters["client_us"];
    state.counters["raw_MBps"] = raw;
    state.counters["client_MBps"] = client;
    state.counters["of_ceiling"] = client / raw;
}

void BM_WriteAgainstRawPeer(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("the boards did not start");
    const QByteArray file = test::randomBytes(state.range(0));
    bench::sideBySide(
        state,
        {"raw_us", "the raw write did not complete", [&] { return setup()->raw->write(file); }},
        {"client_us", "the client's write did not complete",
         [&] { return setup()->clientWrite(file); }});
    reportThroughput(state, double(file.size()));
}

void BM_ReadAgainstRawPeer(benchmark::State& state) {
    if (!setup()) return state.SkipWithError("the boards did not start");
    const QByteArray file = test::randomBytes(state.range(0));
    const QByteArray stored = file + QByteArray(1, '\0');
    setup()->client.simulator->fileStore().put(QStringLiteral("/0:/client.bin"), stored);
    setup()->rawBoard->fileStore().put(QStringLiteral("/0:/raw.bin"), stored);
    bench::sideBySide(state,
                      {"raw_us", "the raw read did not complete",
                       [&] { return setup()->raw->read(stored.size()); }},
                      {"client_us", "the client's read did not complete",
                       [&] { return setup()->clientRead(stored.size()); }});
    reportThroughput(state, double(stored.size()));
}

} // namespace

BENCHMARK(BM_WriteAgainstRawPeer)
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAgainstRawPeer)
    ->Arg(64 << 10)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return bench::runOnEventLoop(argc, argv);
}
