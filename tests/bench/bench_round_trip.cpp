// One switched-light command through the whole client path (the item's tap, routing, sealing
// under the session key, UDP, the simulated board, opening, the reply dispatcher, the item and
// its view listener) against a bare UDP echo of a datagram of the same size, the two in turn in
// every iteration, on boards carrying 1, 100, 1,000 and 10,000 items. Both run on loopback on
// the same event loop; the goal is a round trip at most twice the echo's, whatever the board
// carries. Then the client's own work on a board's state reply (opening, replay check,
// dispatch, the item, its redraw) without the sockets, on a large board beside a one-item board.

#include "BenchLoop.h"
#include "BoardSimulator.h"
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
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <functional>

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

// The simulated board: the main board of `account`, with its key.
std::unique_ptr<boardsim::BoardSimulator> startBoard() {
    boardsim::BoardSimConfig config;
    config.id = 100;
    config.uid = "HV-MAIN-1";
    config.keyText = "0123456789abcdef";
    config.infoLabel = test::kInfoLabel;
    config.commonSession = 0x11110001;
    config.itemsJson = R"([{"id": 1001, "st": 0}])";
    auto simulator = std::make_unique<boardsim::BoardSimulator>(config);
    simulator->start();
    return simulator;
}

// A signed-in client, wired by its application object, logged in to a simulated board on
// loopback, with an open session. The link watchdog is not started: the measurement must not
// meet a watchdog tick.
class LinkedClient {
public:
    explicit LinkedClient(int items)
        : simulator_(startBoard()),
          client_(test::TestApp::Options{.sendForReal = true, .boardPort = simulator_->port()}) {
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
        const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_BR_UPDATE_ITEM);
        const BoardSession& session = client_.app.boardSessions().of(*board_);
        const NewEncryptionHeader header =
            NewEncryptionHeader::build({.group = type.group,
                                        .command = type.command,
                                        .transmitterId = board_->id,
                                        .receiverId = client_.app.auth().deviceUserId(),
                                        .sessionId = *session.keys().sessionId,
                                        .counter = ++replyCounter_});
        const std::string body =
            Json{{"r", 0}, {"packets", Json::array({Json{{"id", kLightId}, {"st", target}}})}}
                .dump();
        client_.app.communicationManager().localUDP()->handleDatagram(
            NewEncryptionPacket::seal(header, session.keys().sessionKey,
                                      QByteArray::fromStdString(body)),
            session.address());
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
    std::unique_ptr<boardsim::BoardSimulator> simulator_;
    test::TestApp client_;
    std::shared_ptr<User> user_;
    KnxDevice* board_ = nullptr;
    std::shared_ptr<Swl> light_;
    bool ready_ = false;
    int redraws_ = 0;
    // Past any counter the simulated board spent on the session.
    std::int64_t replyCounter_ = 1'000'000;
};

// A bare UDP echo on loopback: one datagram out, the same back.
class Echo {
public:
    Echo() {
        echo_.bind(QHostAddress::LocalHost, 0);
        client_.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&echo_, &QUdpSocket::readyRead, [this] {
            while (echo_.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = echo_.receiveDatagram();
                echo_.writeDatagram(datagram.data(), datagram.senderAddress(),
                                    quint16(datagram.senderPort()));
            }
        });
        QObject::connect(&client_, &QUdpSocket::readyRead, [this] {
            while (client_.hasPendingDatagrams())
                client_.receiveDatagram();
            answered_ = true;
        });
    }
    bool roundTrip(const QByteArray& payload) {
        answered_ = false;
        client_.writeDatagram(payload, QHostAddress::LocalHost, echo_.localPort());
        return runUntil([this] { return answered_; });
    }

private:
    QUdpSocket echo_;
    QUdpSocket client_;
    bool answered_ = false;
};

void BM_RoundTripOverEcho(benchmark::State& state) {
    LinkedClient client(int(state.range(0)));
    if (!client.ready()) return state.SkipWithError("no session with the simulated board");
    Echo echo;
    const QByteArray payload(client.commandBytes(), 'x');
    bench::sideBySide(
        state, {"echo_us", "no echo", [&] { return echo.roundTrip(payload); }},
        {"round_trip_us", "the board's state did not arrive", [&] { return client.toggle(); }});
    state.counters["packet_bytes"] = double(payload.size());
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
