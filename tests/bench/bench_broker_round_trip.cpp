// A light's round trip through the broker (the item's tap, routing, the legacy MQTT frame, a real
// mosquitto over TLS, the simulated board, its answer on the client's topic, the reply
// dispatcher, the item and its view listener) against a bare libmosquitto publish/subscribe echo
// of the same bytes through the same broker (one end publishes, the other subscribes and
// publishes them back), the two in turn in every iteration. The echo's ends take the client's
// own connection options and, like the client and the simulated board, are spun on the
// benchmark's thread: the difference is the client's (and the board's) own work and the event
// loop's passes. The goal is a round trip at most 1.5 times the echo's.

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
#include "core/support/MqttClient.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/MosquittoBroker.h"

#include <QDeadlineTimer>

#include <benchmark/benchmark.h>
#include <mosquitto.h>
#include <openssl/ssl.h>

#include <array>
#include <functional>
#include <poll.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kLightId = 1001;
constexpr char kBoardKey[] = "0123456789abcdef";
constexpr int kWaitMs = 5000;

// One end of the reference: bare libmosquitto with the client's own options (protocol version,
// TCP_NODELAY, TLS verifying the broker against the test CA), no library thread: the benchmark's
// thread reads and writes its socket (`BrokerEcho::turn`). What arrives is handed to `received`.
class BareEnd {
public:
    using Received = std::function<void(mosquitto&, const mosquitto_message&)>;

    BareEnd(const test::MosquittoBroker& broker, const char* id, Received received)
        : received_(std::move(received)) {
        mosquitto_lib_init();
        handle_ = mosquitto_new(id, true, this);
        if (!handle_) return;
        mosquitto_connect_callback_set(handle_, [](mosquitto*, void* self, int code) {
            static_cast<BareEnd*>(self)->connected_ = code == 0;
        });
        mosquitto_subscribe_callback_set(handle_, [](mosquitto*, void* self, int, int, const int*) {
            static_cast<BareEnd*>(self)->subscribed_ = true;
        });
        mosquitto_message_callback_set(
            handle_, [](mosquitto* handle, void* self, const mosquitto_message* message) {
                static_cast<BareEnd*>(self)->received_(*handle, *message);
            });
        MqttClient::Settings settings;
        settings.host = broker.host();
        settings.port = broker.port();
        settings.trustStore = broker.caFile();
        settings.clientId = QString::fromLatin1(id);
        opened_ = MqttClient::applyOptions(handle_, settings) == MOSQ_ERR_SUCCESS &&
                  mosquitto_connect(handle_, broker.host().toUtf8().constData(), broker.port(),
                                    settings.keepAliveSeconds) == MOSQ_ERR_SUCCESS;
    }
    ~BareEnd() {
        if (handle_) mosquitto_destroy(handle_);
    }
    BareEnd(const BareEnd&) = delete;
    BareEnd& operator=(const BareEnd&) = delete;

    bool opened() const { return opened_; }
    bool connected() const { return connected_; }
    bool subscribed() const { return subscribed_; }
    int socket() const { return mosquitto_socket(handle_); }
    bool subscribe(const char* topic) {
        return mosquitto_subscribe(handle_, nullptr, topic, 0) == MOSQ_ERR_SUCCESS;
    }
    bool publish(const char* topic, const QByteArray& payload) {
        return mosquitto_publish(handle_, nullptr, topic, int(payload.size()), payload.constData(),
                                 0, false) == MOSQ_ERR_SUCCESS;
    }
    // Reads what the socket and the TLS layer hold, when the poll found it readable, then
    // writes what waits to leave (an answer published from a message's callback).
    void serve(bool readable) {
        if (readable) {
            mosquitto_loop_read(handle_, 1);
            while (SSL_pending(static_cast<SSL*>(mosquitto_ssl_get(handle_))) > 0)
                mosquitto_loop_read(handle_, 1);
        }
        if (mosquitto_want_write(handle_)) mosquitto_loop_write(handle_, 1);
    }

private:
    Received received_;
    mosquitto* handle_ = nullptr;
    bool opened_ = false;
    bool connected_ = false;
    bool subscribed_ = false;
};

// The reference: what `out_` publishes on "echo/in", `echo_` publishes back on "echo/out" from
// its message's callback. Both ends are spun on the benchmark's thread by one poll of their two
// sockets that does not wait, as the client's event loop spins its sockets in `runUntil`. Both
// subscriptions are granted before the first message goes.
class BrokerEcho {
public:
    explicit BrokerEcho(const test::MosquittoBroker& broker)
        : out_(broker, "echo-out", [this](mosquitto&, const mosquitto_message&) { ++received_; }),
          echo_(broker, "echo-back", [](mosquitto& handle, const mosquitto_message& message) {
              mosquitto_publish(&handle, nullptr, "echo/out", message.payloadlen, message.payload,
                                0, false);
          }) {
        ready_ = out_.opened() && echo_.opened() &&
                 spinUntil([this] { return out_.connected() && echo_.connected(); }) &&
                 out_.subscribe("echo/out") && echo_.subscribe("echo/in") &&
                 spinUntil([this] { return out_.subscribed() && echo_.subscribed(); }) &&
                 roundTrip("warm-up");
    }

    bool ready() const { return ready_; }
    bool roundTrip(const QByteArray& payload) {
        const std::size_t before = received_;
        return out_.publish("echo/in", payload) &&
               spinUntil([this, before] { return received_ > before; });
    }

private:
    bool spinUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(kWaitMs);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            turn();
        }
        return true;
    }
    void turn() {
        std::array<pollfd, 2> sockets{pollfd{.fd = out_.socket(), .events = POLLIN, .revents = 0},
                                      pollfd{.fd = echo_.socket(), .events = POLLIN, .revents = 0}};
        if (::poll(sockets.data(), sockets.size(), 0) < 0) return;
        out_.serve((sockets[0].revents & POLLIN) != 0);
        echo_.serve((sockets[1].revents & POLLIN) != 0);
    }

    BareEnd out_;
    BareEnd echo_;
    std::size_t received_ = 0;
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
