// A universal remote's key press against a switched light's tap, through the same client and the
// same simulated main board on loopback UDP, in turn in every iteration. A press is
// `UniversalRemote::sendCode` of a learned key until the board's acknowledgement (com 12) has set
// the send status; a tap is the light's on/off telegram until the board's new state has redrawn
// the light. The board runs on a thread of its own, as a real one on its own CPU, so that its
// reading of the larger key telegram is no part of the client's cost. The goal: a key press
// costs at most 1.5 times a light's round trip.
//
// Two keys: a decoded key, whose code travels in the telegram, and a long raw key (120 timings),
// which travels as a bare command that the board plays from the copy it keeps (the first press
// makes the board ask for it, answered from the item's queue as the raw code file). Two sizes: a
// building of every kind with one remote, and one with 500 more lights and 60 remotes of 40 keys
// each in its list.
//
// Then pressing fast: 100 presses of 100 different long raw keys, one every 10 ms, each of which
// the board must ask for; every one must be answered from the queue of six and acknowledged.

#include "SimulatedBoardClient.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <numeric>

using namespace halvoro;

namespace {

constexpr std::int64_t kFirstExtraLight = 200'000;
constexpr std::size_t kLongRawTimings = 120;

// The board's items: the light and the IR remote. The building's other lights are the client's
// load alone: the simulated board's own bookkeeping of hundreds of items would be timed instead.
Json boardItems(std::int64_t lightId, std::int64_t remoteId) {
    return Json::array(
        {Json{{"id", lightId}, {"st", 0}}, Json{{"id", remoteId}, {"kind", "universalIrRemote"}}});
}

// A remote of the IR item with a decoded code format and `keys` keys.
URRemote remoteOf(std::int64_t itemId, int number, int keys) {
    URRemote remote(10, itemId, "Remote " + std::to_string(number));
    remote.id = std::to_string(1'000'000 + number);
    remote.freq = 38000;
    remote.header = {9000, 4500};
    remote.one = {560, 1690};
    remote.zero = {560, 560};
    remote.footer = {560};
    remote.bits = 32;
    remote.hasFooter = true;
    URLayout group;
    group.id = "group-" + std::to_string(number);
    group.flex = 12;
    for (int key = 0; key < keys; ++key) {
        URKey learned(URKeyType::Power);
        learned.id = number * 100 + key;
        learned.data = std::vector<std::int64_t>(32, key % 2);
        group.keys.push_back(learned);
    }
    URRow row;
    row.layouts.push_back(group);
    remote.rows.push_back(row);
    return remote;
}

// The client signed in to the simulated board, the building's remote list in place.
class RemoteBench {
public:
    RemoteBench(int extraLights, int remotes)
        : lightId_(test::itemIdOf(ItemTypes::swLight)),
          remoteId_(test::itemIdOf(ItemTypes::universalIrRemote)),
          board_(boardItems(lightId_, remoteId_), /*ownThread=*/true) {
        failure_ = board_.connect([&](Json& account) {
            Json& items = account["buildings"][0]["items"];
            Json light = Json();
            for (const Json& item : items)
                if (item.value("id", Json()) == lightId_) light = item;
            for (int n = 0; n < extraLights; ++n) {
                light["id"] = kFirstExtraLight + n;
                items.push_back(light);
            }
        });
        if (failure_) return;
        Building& building = board_.building();
        light_ = std::dynamic_pointer_cast<Swl>(building.findItem(lightId_));
        item_ = findUniversalRemote(building, remoteId_);
        if (!light_ || !item_) {
            failure_ = "the building lacks the light or the remote item";
            return;
        }
        Json list = Json::array();
        for (int n = 0; n < remotes; ++n)
            list.push_back(remoteOf(remoteId_, n, 40).toJson());
        auto& app = board_.client().app;
        app.store().writeString("Remotes_10", list.dump());
        app.remoteLists().load(building);
        remote_ = building.remotes.remoteList().at(0);
        QObject::connect(&*light_, &Item::changed, [this] { ++redraws_; });
        QObject::connect(&*item_, &UniversalRemote::sendStatusChanged, [this](std::int64_t status) {
            if (status == UniversalRemote::acknowledged) ++acknowledged_;
        });
    }
    RemoteBench(const RemoteBench&) = delete;
    RemoteBench& operator=(const RemoteBench&) = delete;

    const char* failure() const { return failure_; }
    UniversalRemote& item() { return *item_; }
    int acknowledged() const { return acknowledged_; }

    bool toggleLight() {
        const std::int64_t target = light_->st == 1 ? 0 : 1;
        const int before = redraws_;
        light_->onClick();
        return bench::runUntil([&] { return light_->st == target && redraws_ > before; });
    }
    // Presses key `keyId` of the first remote with `code` and waits for the acknowledgement.
    bool press(std::int64_t keyId, const std::vector<std::int64_t>& code, bool isRaw) {
        const int before = acknowledged_;
        sendPress(keyId, code, isRaw);
        return bench::runUntil([&] { return acknowledged_ > before; });
    }
    void sendPress(std::int64_t keyId, const std::vector<std::int64_t>& code, bool isRaw) {
        SendCodeOptions options;
        options.keyId = keyId;
        options.remoteId = std::stoll(remote_->id);
        item_->sendCode(*remote_, code, isRaw, options);
    }

private:
    std::int64_t lightId_;
    std::int64_t remoteId_;
    bench::SimulatedBoardClient board_;
    const char* failure_ = nullptr;
    std::shared_ptr<Swl> light_;
    std::shared_ptr<UniversalRemote> item_;
    std::shared_ptr<URRemote> remote_;
    int redraws_ = 0;
    int acknowledged_ = 0;
};

std::vector<std::int64_t> longRawCode(std::int64_t seed) {
    std::vector<std::int64_t> code(kLongRawTimings);
    std::iota(code.begin(), code.end(), 300 + seed);
    return code;
}

// Sizes: {extra lights on the board, remotes in the list}.
void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({0, 1})->Args({500, 60});
}

void BM_DecodedKeyOverLight(benchmark::State& state) {
    RemoteBench bench(int(state.range(0)), int(state.range(1)));
    if (bench.failure()) return state.SkipWithError(bench.failure());
    const std::vector<std::int64_t> code(32, 1);
    bench::sideBySide(
        state,
        {"light_us", "the light's state did not come back", [&] { return bench.toggleLight(); }},
        {"key_press_us", "the key press was not acknowledged",
         [&] { return bench.press(1, code, false); }});
}
BENCHMARK(BM_DecodedKeyOverLight)
    ->Apply(sizes)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LongRawKeyOverLight(benchmark::State& state) {
    RemoteBench bench(int(state.range(0)), int(state.range(1)));
    if (bench.failure()) return state.SkipWithError(bench.failure());
    const std::vector<std::int64_t> code = longRawCode(0);
    // The board asks for the code once and keeps it.
    if (!bench.press(2, code, true)) return state.SkipWithError("the first press was lost");
    bench::sideBySide(
        state,
        {"light_us", "the light's state did not come back", [&] { return bench.toggleLight(); }},
        {"key_press_us", "the key press was not acknowledged",
         [&] { return bench.press(2, code, true); }});
}
BENCHMARK(BM_LongRawKeyOverLight)
    ->Apply(sizes)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 100 presses in one second, each of a key the board does not keep yet.
void BM_HundredPressesInOneSecond(benchmark::State& state) {
    RemoteBench bench(int(state.range(0)), int(state.range(1)));
    if (bench.failure()) return state.SkipWithError(bench.failure());
    constexpr int kPresses = 100;
    constexpr int kEveryMs = 10;
    std::int64_t nextKey = 1000;
    int lost = 0;
    for (auto _ : state) {
        const int before = bench.acknowledged();
        int sent = 0;
        QTimer pace;
        pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pace, &QTimer::timeout, [&] {
            if (sent == kPresses) return pace.stop();
            ++sent;
            ++nextKey;
            bench.sendPress(nextKey, longRawCode(nextKey), true);
        });
        pace.start(kEveryMs);
        bench::runAsTheApplication(
            [&] { return sent == kPresses && bench.acknowledged() - before >= kPresses; },
            kPresses * kEveryMs + 5000);
        lost += kPresses - (bench.acknowledged() - before);
    }
    state.counters["lost"] = double(lost);
}
BENCHMARK(BM_HundredPressesInOneSecond)
    ->Apply(sizes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
