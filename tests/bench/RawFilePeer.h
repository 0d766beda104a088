#pragma once

// The file-transfer window's ceiling: a raw UDP peer that speaks the file protocol to a simulated
// board with nothing else around it (the same chunk frames, the same window, one frame per
// millisecond as the protocol asks of a sender, the same acknowledgements). The benchmarks that
// move files through the client measure it side by side with their own path.

#include "BenchLoop.h"
#include "core/protocol/file/COMM_FTP_START.h"
#include "core/protocol/file/FtpTransferCommand.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <memory>

namespace halvoro::bench {

inline constexpr std::int64_t kRawUserId = 77;
inline constexpr int kWaitMs = 60'000;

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

// The raw peer logged in to a second simulated board of its own.
struct RawCeiling {
    std::unique_ptr<boardsim::BoardSimulator> board;
    std::unique_ptr<RawPeer> peer;

    bool start() {
        boardsim::BoardSimConfig config;
        config.id = 200;
        config.uid = "HV-RAW-1";
        config.keyText = test::SimulatedBoardWorld::kBoardKey;
        config.infoLabel = test::kInfoLabel;
        board = std::make_unique<boardsim::BoardSimulator>(config);
        if (!board->start()) return false;
        peer = std::make_unique<RawPeer>(board->port());
        return peer->logIn();
    }
};

inline void reportThroughput(benchmark::State& state, double bytes) {
    // sideBySide reports each side's mean time in microseconds: bytes per microsecond is MB/s.
    const double raw = bytes / state.counters["raw_us"];
    const double client = bytes / state.counters["client_us"];
    state.counters["raw_MBps"] = raw;
    state.counters["client_MBps"] = client;
    state.counters["of_ceiling"] = client / raw;
}

} // namespace halvoro::bench
