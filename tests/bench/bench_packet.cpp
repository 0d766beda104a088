// Sealing and opening one typical encrypted packet: a COMM_BR_SEND_TELEGRAM carrying one item
// telegram (about 120 bytes of JSON), as every item command and state update travels. The link
// keeps a cipher per key; the fresh-cipher forms show what that saves.

#include "core/model/board/ReceivedCounters.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/wire/GcmCipher.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace halvoro;

namespace {

const QByteArray kKey = QByteArray::fromHex("62bdc0f9c99280bab9826170df67ebee");

COMM_BR_SEND_TELEGRAM telegram() {
    return COMM_BR_SEND_TELEGRAM(std::vector<Json>{Json{{"id", 48213},
                                                        {"com", 3},
                                                        {"on", 1},
                                                        {"value", 87},
                                                        {"channel", 2},
                                                        {"fade", 300},
                                                        {"delay", 0},
                                                        {"mode", 1}}});
}

NewEncryptionHeader header(std::int64_t counter) {
    return NewEncryptionHeader::build({.group = 2,
                                       .command = 1,
                                       .transmitterId = 1234,
                                       .receiverId = 5,
                                       .sessionId = 77,
                                       .counter = counter});
}

// As the link seals a command: its JSON text, under the cipher kept for the key.
QByteArray seal(const Command& command, std::int64_t counter, GcmCipher& cipher) {
    return NewEncryptionPacket::seal(header(counter), cipher,
                                     QByteArrayView(command.jsonTextSentBy(1234567)));
}

// The JSON text alone, the part of sealing that is not the cipher; then the same text made by
// building the command's document and dumping it.
void BM_EncodeTelegramJson(benchmark::State& state) {
    const COMM_BR_SEND_TELEGRAM command = telegram();
    for (auto _ : state)
        benchmark::DoNotOptimize(command.jsonTextSentBy(1234567));
}
BENCHMARK(BM_EncodeTelegramJson);

void BM_EncodeTelegramDocument(benchmark::State& state) {
    const COMM_BR_SEND_TELEGRAM command = telegram();
    for (auto _ : state)
        benchmark::DoNotOptimize(command.toJsonSentBy(1234567).dump());
}
BENCHMARK(BM_EncodeTelegramDocument);

void BM_SealTelegramPacket(benchmark::State& state) {
    const COMM_BR_SEND_TELEGRAM command = telegram();
    GcmCipher cipher(kKey);
    std::int64_t counter = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(seal(command, ++counter, cipher));
    state.counters["json_bytes"] = double(command.jsonTextSentBy(1234567).size());
}
BENCHMARK(BM_SealTelegramPacket);

void BM_SealTelegramPacketFreshCipher(benchmark::State& state) {
    const COMM_BR_SEND_TELEGRAM command = telegram();
    std::int64_t counter = 0;
    for (auto _ : state) {
        GcmCipher cipher(kKey);
        benchmark::DoNotOptimize(seal(command, ++counter, cipher));
    }
}
BENCHMARK(BM_SealTelegramPacketFreshCipher);

void BM_OpenTelegramPacket(benchmark::State& state) {
    GcmCipher cipher(kKey);
    const QByteArray packet = seal(telegram(), 1, cipher);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewEncryptionPacket::open(packet, cipher));
    state.counters["packet_bytes"] = double(packet.size());
}
BENCHMARK(BM_OpenTelegramPacket);

void BM_OpenTelegramPacketFreshCipher(benchmark::State& state) {
    GcmCipher sealer(kKey);
    const QByteArray packet = seal(telegram(), 1, sealer);
    for (auto _ : state)
        benchmark::DoNotOptimize(NewEncryptionPacket::open(packet, kKey));
}
BENCHMARK(BM_OpenTelegramPacketFreshCipher);

// Opening a received packet with the replay check (its counter looked up in the window and kept)
// against opening alone, interleaved in every iteration so that both meet the same machine state:
// at the size of an item telegram and of a large building's state reply.
void BM_ReplayCheckOverOpening(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GcmCipher cipher(kKey);
    const QByteArray packet =
        NewEncryptionPacket::seal(header(1), cipher, QByteArray(state.range(0), 'x'));
    ReceivedCounters counters;
    std::int64_t counter = 0;
    Clock::duration plain{};
    Clock::duration checked{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(NewEncryptionPacket::open(packet, cipher));
        const auto opened = Clock::now();
        ++counter;
        if (counters.fresh(counter)) {
            benchmark::DoNotOptimize(NewEncryptionPacket::open(packet, cipher));
            counters.accept(counter);
        }
        plain += opened - start;
        checked += Clock::now() - opened;
    }
    state.counters["ratio"] = std::chrono::duration<double>(checked).count() /
                              std::chrono::duration<double>(plain).count();
    state.counters["packet_bytes"] = double(packet.size());
}
BENCHMARK(BM_ReplayCheckOverOpening)
    ->Arg(125)
    ->Arg(16384)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
