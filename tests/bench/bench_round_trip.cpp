// One switched-light command through the whole client path against a bare UDP echo of a datagram
// of the same size, the two in turn in every iteration, on boards carrying 1, 100, 1,000 and
// 10,000 items. The goal is a round trip at most 1.5 times the echo's, whatever the board carries.
//
// Both sides have the same shape: the benchmark's thread sends one datagram on loopback and spins
// its event loop (`runUntil`) until the answer has been taken; the answer comes from a peer on a
// thread of its own (`LoopbackPeer`), a blocking socket loop that sends back at once an answer
// that was ready before the datagram came. The peer does no work of its own per request, so the
// difference between the sides is the client's own work.
// - echo_us: a bare QUdpSocket writes the datagram; the peer sends the same bytes back; it ends
//   when the socket's ready-read handler has read them.
// - round_trip_us: the light's tap (its telegram, the item port's routing to its board, the JSON
//   text, sealing under the session key with the next counter, the client's UDP socket); the peer
//   answers with the light's new state in a COMM_BR_UPDATE_ITEM sealed under the session key with
//   a fresh counter before the first iteration, one for each (`LightStates`); it ends when the
//   client has read and classified the datagram, checked its counter, opened and verified it
//   (AES-GCM), routed it (the board heard, its answer watch, the reply handler), the light took its
//   state and its view listener heard `changed`.
// The simulated board (tools/boardsim) only opens the session: the client logs in to it, and then
// the peer takes over its port.
//
// Then the whole path: the same tap answered by the simulated board itself, on a thread of its own
// as a real board runs on its own CPU (its event loop asleep in its socket until a datagram comes),
// against the same raw echo; the goal is a round trip at most 1.6 times the echo's.
//
// Then the client's own work on a board's state reply (opening, replay check, dispatch, the item,
// its redraw) without the sockets, on a large board beside a one-item board.

#include "BenchLoop.h"
#include "BoardSimulator.h"
#include "BoardThread.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LocalUDP.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "core/support/DatagramReader.h"
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"

#include <QCoreApplication>
#include <QThread>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kLightId = 1001;
using bench::runUntil;

// The main board carries the light and `items - 1` other lights.
Json account(int items) {
    const Json board = {
        {"id", 100}, {"uid", "HV-MAIN-1"}, {"address", 0x1101}, {"pk", "0123456789abcdef"}};
    Json lights = Json::array();
    for (int n = 0; n < items; ++n)
        lights.push_back(Json{{"id", n == 0 ? kLightId : 100'000 + n},
                              {"item_type_id", 2},
                              {"building_id", 10},
                              {"region_id", 11},
                              {"device_id", 100},
                              {"on", 1},
                              {"name", "Light " + std::to_string(n)}});
    const Json building = {
        {"id", 10},
        {"name", "Villa"},
        {"device_id", 100},
        {"devices", Json::array({board})},
        {"regions", Json::array({Json{{"id", 11}, {"name", "Hall"}, {"x", 0}, {"y", 0}}})},
        {"items", std::move(lights)}};
    const Json kind = {{"id", 2}, {"name", "swLight"}, {"persian_name", ""},
                       {"dt", 1}, {"ot", 101},         {"log", 0}};
    return {{"id", 1},
            {"mobile", "09120000001"},
            {"buildings", Json::array({building})},
            {"itemTypes", Json::array({kind})}};
}

// The simulated board: the main board of `account` with its key.
boardsim::BoardSimConfig boardConfig() {
    boardsim::BoardSimConfig config;
    config.id = 100;
    config.uid = "HV-MAIN-1";
    config.keyText = "0123456789abcdef";
    config.infoLabel = test::kInfoLabel;
    config.commonSession = 0x11110001;
    config.itemsJson = R"([{"id": 1001, "st": 0}])";
    return config;
}

// What a peer sends back for each datagram it reads, at once; nothing for an empty answer.
class Answers {
public:
    virtual ~Answers() = default;
    virtual QByteArray reply(const QByteArray& request) = 0;
};

// The echo: the same bytes back.
class SameBytes final : public Answers {
public:
    QByteArray reply(const QByteArray& request) override { return request; }
};

// A UDP peer on loopback on a thread of its own, asleep in its socket until a datagram comes.
// Waking it adds the same to both sides of the ratio; a peer that spun instead would hold a core
// that the client needs on a shared machine, and its lost time slices would swamp the measurement.
class LoopbackPeer {
public:
    // Binds `port` on 127.0.0.1 (0: a free one) and answers from then on.
    LoopbackPeer(quint16 port, std::unique_ptr<Answers> answers) : answers_(std::move(answers)) {
        socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int reuse = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        // It looks at `stop_` at least this often, should the datagram that wakes it be lost.
        const timeval tick{.tv_sec = 0, .tv_usec = 100'000};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address_.sin_port = htons(port);
        socklen_t length = sizeof address_;
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address_), &length) != 0)
            return;
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackPeer() {
        stop_ = true;
        if (thread_.joinable()) {
            // An empty datagram wakes it.
            ::sendto(socket_, nullptr, 0, 0, reinterpret_cast<const sockaddr*>(&address_),
                     sizeof address_);
            thread_.join();
        }
        if (socket_ >= 0) ::close(socket_);
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // The bound port; 0 when it could not be bound.
    quint16 port() const { return thread_.joinable() ? ntohs(address_.sin_port) : 0; }

private:
    void run() {
        std::array<char, 65'536> buffer{};
        while (!stop_.load(std::memory_order_relaxed)) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t read = ::recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (read <= 0) continue;
            const QByteArray answer =
                answers_->reply(QByteArray::fromRawData(buffer.data(), qsizetype(read)));
            if (!answer.isEmpty())
                ::sendto(socket_, answer.constData(), std::size_t(answer.size()), 0,
                         reinterpret_cast<const sockaddr*>(&from), fromLength);
        }
    }

    std::unique_ptr<Answers> answers_;
    int socket_ = -1;
    sockaddr_in address_{};
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The light's state replies as its board sends them: a COMM_BR_UPDATE_ITEM sealed under the
// session's key, each with the next counter, so that the client's replay check takes every one.
class LightReplies {
public:
    LightReplies(const PacketKeys& keys, std::int64_t boardId, std::int64_t clientId)
        : key_(keys.sessionKey), sessionId_(keys.sessionId.value_or(0)), boardId_(boardId),
          clientId_(clientId) {}

    QByteArray sealed(std::int64_t state) {
        const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_BR_UPDATE_ITEM);
        const NewEncryptionHeader header = NewEncryptionHeader::build({.group = type.group,
                                                                       .command = type.command,
                                                                       .transmitterId = boardId_,
                                                                       .receiverId = clientId_,
                                                                       .sessionId = sessionId_,
                                                                       .counter = ++counter_,
                                                                       .encrypted = true});
        const std::string body =
            Json{{"r", 0}, {"packets", Json::array({Json{{"id", kLightId}, {"st", state}}})}}
                .dump();
        return NewEncryptionPacket::seal(header, key_, QByteArray::fromStdString(body));
    }

private:
    QByteArray key_;
    std::int64_t sessionId_;
    std::int64_t boardId_;
    std::int64_t clientId_;
    // Past any counter the simulated board spent on the session.
    std::int64_t counter_ = 1'000'000;
};

// The board's answers to the light's taps, all sealed before the first tap: each flips the light,
// from `first` on. Nothing once they are spent.
class LightStates final : public Answers {
public:
    LightStates(LightReplies replies, std::int64_t first, std::size_t count) {
        ready_.reserve(count);
        for (std::int64_t state = first; ready_.size() < count; state = state == 1 ? 0 : 1)
            ready_.push_back(replies.sealed(state));
    }
    QByteArray reply(const QByteArray&) override {
        return next_ < ready_.size() ? ready_[next_++] : QByteArray();
    }

private:
    std::vector<QByteArray> ready_;
    std::size_t next_ = 0;
};

// A signed-in client, wired by its application object, logged in to a simulated board on
// loopback (on the board's own thread), with an open session. The link watchdog is not started:
// the measurement must not meet a watchdog tick.
class LinkedClient {
public:
    explicit LinkedClient(int items)
        : boardThread_(std::make_unique<bench::BoardThread>(boardConfig())),
          client_(test::TestApp::Options{.sendForReal = true, .boardPort = boardThread_->port()}) {
        user_ = client_.signIn(account(items));
        board_ = user_->buildings.at(0)->devices.at(0).get();
        light_ = std::dynamic_pointer_cast<Swl>(user_->buildings.at(0)->findItem(kLightId));
        client_.app.communicationManager().initReceiver();
        BoardSession& session = client_.app.boardSessions().of(*board_);
        session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
        client_.app.boardLink().sendLogin(*board_);
        ready_ = runUntil(
            [&session] { return session.localUp() && session.keys().sessionKey.size() >= 16; });
        if (light_) QObject::connect(&*light_, &Item::changed, [this] { ++redraws_; });
    }

    bool ready() const { return ready_ && light_; }
    // The simulated board leaves its port to a peer on a thread of its own, which answers each
    // of the next `taps` with the light's next state; false when the peer could not take the
    // port.
    bool answerFromPeer(std::size_t taps) {
        const quint16 port = boardThread_->port();
        boardThread_.reset();
        peer_ = std::make_unique<LoopbackPeer>(
            port, std::make_unique<LightStates>(replies(), light_->st == 1 ? 0 : 1, taps));
        return peer_->port() == port;
    }
    // Taps the light and waits until the board's new state has redrawn it.
    bool toggle() {
        const std::int64_t target = light_->st == 1 ? 0 : 1;
        const int before = redraws_;
        light_->onClick();
        return runUntil([&] { return light_->st == target && redraws_ > before; });
    }
    // Hands the client, as from the board, a state reply that flips the light, straight to the
    // receive path; true when the light took it and redrew.
    bool takeBoardReply() {
        const std::int64_t target = light_->st == 1 ? 0 : 1;
        const int before = redraws_;
        if (!replies_) replies_ = replies();
        client_.app.communicationManager().localUDP()->handleDatagram(
            replies_->sealed(target), client_.app.boardSessions().of(*board_).address());
        return light_->st == target && redraws_ > before;
    }
    // The size of the light's command as it leaves.
    qsizetype commandBytes() {
        const Json telegram = light_->getOnOffCommand(true);
        const auto packet = NewEncryptionSendBuilder(client_.app.linkContext())
                                .build(COMM_BR_SEND_TELEGRAM(std::vector<Json>{telegram}), *board_);
        return packet ? packet->size() : 0;
    }

private:
    LightReplies replies() {
        return {client_.app.boardSessions().of(*board_).keys(), board_->id,
                client_.app.auth().deviceUserId()};
    }

    std::unique_ptr<bench::BoardThread> boardThread_;
    test::TestApp client_;
    std::shared_ptr<User> user_;
    KnxDevice* board_ = nullptr;
    std::shared_ptr<Swl> light_;
    bool ready_ = false;
    int redraws_ = 0;
    std::optional<LightReplies> replies_;
    std::unique_ptr<LoopbackPeer> peer_;
};

// A bare UDP echo on loopback: one datagram out from a QUdpSocket on the event loop, the same
// back from a peer on its own thread. Its socket is bound and read as the client's is (shared,
// each datagram whole in one call into a reused buffer): a QNetworkDatagram would ask the
// datagram's size and its addressing details first, calls the client does not make.
class Echo {
public:
    Echo() : peer_(0, std::make_unique<SameBytes>()) {
        client_.bind(QHostAddress::LocalHost, 0,
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        QObject::connect(&client_, &QUdpSocket::readyRead, [this] {
            while (client_.hasPendingDatagrams())
                if (!reader_.next(client_)) return;
            answered_ = true;
        });
    }
    bool ready() const { return peer_.port() != 0; }
    bool roundTrip(const QByteArray& payload) {
        answered_ = false;
        client_.writeDatagram(payload, QHostAddress::LocalHost, peer_.port());
        return runUntil([this] { return answered_; });
    }

private:
    LoopbackPeer peer_;
    QUdpSocket client_;
    DatagramReader reader_;
    bool answered_ = false;
};

// The client's taps against the raw echo of a datagram of its command's size, in turn.
void tapsOverEcho(benchmark::State& state, LinkedClient& client) {
    Echo echo;
    if (!echo.ready()) return state.SkipWithError("no echo peer");
    const QByteArray payload(client.commandBytes(), 'x');
    bench::sideBySide(
        state, {"echo_us", "no echo", [&] { return echo.roundTrip(payload); }},
        {"round_trip_us", "the board's state did not arrive", [&] { return client.toggle(); }});
    state.counters["packet_bytes"] = double(payload.size());
}

void BM_RoundTripOverEcho(benchmark::State& state) {
    LinkedClient client(int(state.range(0)));
    if (!client.ready()) return state.SkipWithError("no session with the simulated board");
    if (!client.answerFromPeer(std::size_t(state.max_iterations)))
        return state.SkipWithError("the board's port was taken");
    tapsOverEcho(state, client);
}
BENCHMARK(BM_RoundTripOverEcho)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WholePathOverEcho(benchmark::State& state) {
    LinkedClient client(1);
    if (!client.ready()) return state.SkipWithError("no session with the simulated board");
    tapsOverEcho(state, client);
}
BENCHMARK(BM_WholePathOverEcho)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReplyHandlingOverOneItemBoard(benchmark::State& state) {
    LinkedClient small(1);
    LinkedClient large(int(state.range(0)));
    if (!small.ready() || !large.ready())
        return state.SkipWithError("no session with the simulated board");
    bench::sideBySide(
        state,
        {"one_item_us", "a reply did not reach the light", [&] { return small.takeBoardReply(); }},
        {"board_us", "a reply did not reach the light", [&] { return large.takeBoardReply(); }});
}
BENCHMARK(BM_ReplyHandlingOverOneItemBoard)
    ->Arg(1)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
