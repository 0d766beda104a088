// A light's round trip through the broker (the item's tap, routing, the legacy MQTT frame, a real
// mosquitto over TLS, the simulated board, its answer on the client's topic, the reply
// dispatcher, the item and its view listener) against a bare libmosquitto publish/subscribe echo
// of the same bytes through the same broker (one client publishes, another subscribes and
// publishes them back), the two in turn in every iteration. Everything runs on one event loop; the
// goal is a round trip at most 1.5 times the echo's.

#include "BenchLoop.h"
#include "BoardSimulator.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/MQTTServer.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/LegacyMqttFrame.h"
#include "core/support/AppLogger.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kLightId = 1001;
constexpr char kBoardKey[] = "0123456789abcdef";
constexpr int kWaitMs = 5000;

test::MqttProbe::Options probeOf(const test::MosquittoBroker& broker, const char* id) {
    return {.host = broker.host(),
            .port = broker.port(),
            .caFile = broker.caFile(),
            .credentials = std::nullopt,
            .clientId = QString::fromLatin1(id)};
}

// The reference, bare libmosquitto with nothing of the project's client: what `out_` publishes
// on "echo/in", `echo_` publishes back on "echo/out" from libmosquitto's own thread. Both
// subscriptions are granted before the first message goes.
class BrokerEcho {
public:
    explicit BrokerEcho(const test::MosquittoBroker& broker)
        : out_(probeOf(broker, "echo-out")), echo_(probeOf(broker, "echo-back")) {
        echo_.echoTo(QStringLiteral("echo/out"));
        ready_ = out_.connect() && echo_.connect() &&
                 out_.subscribe({QStringLiteral("echo/out")}) &&
                 echo_.subscribe({QStringLiteral("echo/in")}) && roundTrip("warm-up");
    }

    bool ready() const { return ready_; }
    bool roundTrip(const QByteArray& payload) {
        const std::size_t before = out_.received();
        if (!out_.send(QStringLiteral("echo/in"), payload)) return false;
        return bench::runUntil([this, before] { return out_.received() > before; }, kWaitMs);
    }

private:
    test::MqttProbe out_;
    test::MqttProbe echo_;
    bool ready_ = false;
};

// The whole client, reaching a simulated board without keys through the broker only.
class BrokerLinkedClient {
public:
    explicit BrokerLinkedClient(const test::MosquittoBroker& broker)
        : simulator_(boardConfig(broker)), world_(worldOptions(broker)) {
        simulator_.start();
        Application& app = world_.app.app;
        test::useLoopbackBroker(app.serverSettings(), broker.port());
        light_ = std::dynamic_pointer_cast<Swl>(world_.building().findItem(kLightId));
        QObject::connect(&*light_, &Item::changed, [this] { ++redraws_; });
        ready_ = bench::runUntil([this] { return simulator_.brokerReady(); }, kWaitMs);
        app.communicationManager().prepareMqtt();
        ready_ =
            ready_ &&
            bench::runUntil(
                [this] {
                    return world_.app.app.boardSessions().of(world_.mainBoard()).connectionMode() ==
                           ConnectionMode::Internet;
                },
                kWaitMs);
    }

    bool ready() const { return ready_; }
    bool toggle() {
        const std::int64_t target = light_->st == 1 ? 0 : 1;
        const int before = redraws_;
        light_->onClick();
        return bench::runUntil([&] { return light_->st == target && redraws_ > before; }, kWaitMs);
    }

private:
    static boardsim::BoardSimConfig boardConfig(const test::MosquittoBroker& broker) {
        boardsim::BoardSimConfig config;
        config.id = 100;
        config.uid = "HV-MAIN-1";
        config.keyText = kBoardKey;
        config.infoLabel = test::kInfoLabel;
        config.itemsJson = R"([{"id": 1001, "st": 0}])";
        config.broker =
            boardsim::BoardSimConfig::Broker{broker.host(), broker.port(), broker.caFile()};
        return config;
    }
    static test::ItemWorld worldOptions(const test::MosquittoBroker& broker) {
        test::TestApp::Options options;
        options.settings.trustStorePath = broker.caFile();
        options.sendForReal = true;
        options.boardPort = test::unusedUdpPort(); // the LAN link stays down
        return test::ItemWorld(
            Json::array({test::LinkWorld::itemRecord(kLightId, 100)}),
            [](Json& account) { account["buildings"][0]["devices"][0]["pk"] = kBoardKey; },
            options);
    }

    boardsim::BoardSimulator simulator_;
    test::ItemWorld world_;
    std::shared_ptr<Swl> light_;
    int redraws_ = 0;
    bool ready_ = false;
};

void BM_BrokerRoundTripOverEcho(benchmark::State& state) {
    test::MosquittoBroker broker;
    if (!broker.start()) return state.SkipWithError("no broker");
    BrokerLinkedClient client(broker);
    if (!client.ready()) return state.SkipWithError("no broker link to the simulated board");
    BrokerEcho echo(broker);
    if (!echo.ready()) return state.SkipWithError("no echo through the broker");
    // The light's command as published: the legacy MQTT frame of its telegram.
    const QByteArray payload = LegacyMqttFrame::build(
        MqttHeader{.id = 1, .uv = 0, .tick = 1'700'000'000'000, .dv = 0},
        LegacyFrame::prepareMessage(
            COMM_BR_SEND_TELEGRAM(std::vector<Json>{Json{{"id", kLightId}, {"com", 2}, {"st", 1}}}),
            1, false),
        kBoardKey);
    bench::sideBySide(
        state, {"echo_us", "no echo", [&] { return echo.roundTrip(payload); }},
        {"round_trip_us", "the board's state did not arrive", [&] { return client.toggle(); }});
    state.counters["payload_bytes"] = double(payload.size());
}
BENCHMARK(BM_BrokerRoundTripOverEcho)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
