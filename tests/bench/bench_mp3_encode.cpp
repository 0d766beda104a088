// Encoding a voice recording to MP3: the application's encoder against libmp3lame called
// directly on the same samples with the same settings (mono, 16 kHz, 128 kbit/s, flushed), in
// turn in every iteration, at 1 s and at the longest recording, 15 s; the goal is at most 1.2
// times the library's own time. And the window's event loop while a 15 s recording is converted
// on its worker: its longest stall must stay under a frame, 16 ms. Read the medians of five
// repetitions.

#include "BenchLoop.h"
#include "core/support/audio/Mp3Conversion.h"
#include "core/support/audio/Mp3Encoder.h"
#include "core/support/audio/WavPcm.h"
#include "testkit/EventLoopLatencyProbe.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <lame/lame.h>
#include <numbers>
#include <random>

using namespace halvoro;

namespace {

constexpr int kRate = 16000;

// A voice-like signal: two tones that move, and some noise.
std::vector<std::int16_t> voice(int seconds) {
    std::vector<std::int16_t> out(std::size_t(seconds) * kRate);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 600);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double pitch = 180 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
        out[i] = std::int16_t(std::clamp(7000 * std::sin(2 * std::numbers::pi * pitch * t) +
                                             3000 * std::sin(2 * std::numbers::pi * 3 * pitch * t) +
                                             noise(random),
                                         -32768.0, 32767.0));
    }
    return out;
}

// libmp3lame as its own documentation uses it.
std::size_t lameDirect(std::vector<std::int16_t>& samples, std::vector<unsigned char>& out) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_brate(lame, 128);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_init_params(lame);
    out.resize(samples.size() + samples.size() / 4 + 7200);
    const int written = lame_encode_buffer(lame, samples.data(), nullptr, int(samples.size()),
                                           out.data(), int(out.size()));
    const int flushed = lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
    lame_close(lame);
    return std::size_t(written + flushed);
}

void BM_Mp3EncodeAgainstLame(benchmark::State& state) {
    std::vector<std::int16_t> samples = voice(int(state.range(0)));
    std::vector<unsigned char> out;
    bench::sideBySide(
        state, {"lame_us", "libmp3lame failed", [&] { return lameDirect(samples, out) > 0; }},
        {"app_us", "the encoder failed", [&] { return !encodeMp3(samples).isEmpty(); }});
}
BENCHMARK(BM_Mp3EncodeAgainstLame)
    ->Arg(1)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Mp3ConversionKeepsTheLoopRunning(benchmark::State& state) {
    QTemporaryDir dir;
    const std::vector<std::int16_t> samples = voice(15);
    const QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                         qsizetype(samples.size() * 2));
    const QByteArray wav = wav::pcmHeader(kRate, 1, 16, std::uint32_t(pcm.size())) + pcm;
    qint64 longest = 0;
    QObject receiver;
    for (auto _ : state) {
        const QString path = dir.path() + "/rec.wav";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
            return state.SkipWithError("cannot write the recording");
        file.close();
        bool done = false;
        test::EventLoopLatencyProbe probe;
        convertWavToMp3InBackground(path, &receiver,
                                    [&done](const Mp3Conversion&) { done = true; });
        if (!bench::runAsTheApplication([&done] { return done; }, 30'000))
            return state.SkipWithError("the conversion did not end");
        longest = std::max(longest, probe.longestStallMs());
    }
    state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(BM_Mp3ConversionKeepsTheLoopRunning)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runOnEventLoop(argc, argv);
}
