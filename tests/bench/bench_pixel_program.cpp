// A pixel strip's light program written to its board file and read back, against the JSON
// library's own dump and parse of the same document: the program's rows of both kinds
// (brightness and colour), at a small and a realistic size.
#include "BenchLoop.h"
#include "core/model/items/pixel/PixelProgram.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <string>

namespace {

using namespace halvoro;

// A program of `count` rows over several rows of several devices, brightness and colour effects
// in turn, with every timing field set.
PixelProgram pixelProgram(std::int64_t count) {
    PixelProgram program{.item = 31, .name = "Evening façade", .id = "336005"};
    program.repeat = true;
    program.rc = 3;
    program.delay = 2500;
    program.endBr = 40;
    program.endColor = Color::fromArgb(0xFF1E90FFu);
    for (std::int64_t n = 0; n < count; ++n) {
        PixelRowProgram row;
        row.deviceId = 4100 + n % 7;
        row.rowId = 900 + n % 40;
        row.offset = n * 125;
        row.duration = 1000 + n % 9 * 250;
        row.direction = n % 2;
        row.tr = n % 3;
        row.rc = 1 + n % 4;
        row.rd = n % 5 * 100;
        row.offsetOff = 500 + n % 11 * 50;
        row.min = n % 60 * 5;
        row.max = row.min + 120;
        if (n % 2 == 0)
            row.levels = PixelRowProgramDim{.onBr = 100 - n % 50, .offBr = n % 20};
        else
            row.levels = PixelRowProgramRGB{
                .onColor = Color::fromArgb(0xFF000000u | std::uint32_t(n * 2654435761u) >> 8),
                .offColor = colors::black};
        program.rows.push_back(std::move(row));
    }
    return program;
}

void BM_PixelProgramOverPlainJson(benchmark::State& state) {
    const PixelProgram program = pixelProgram(state.range(0));
    const Json document = program.toJson();
    std::size_t plainBytes = 0;
    bench::sideBySide(state,
                      {"plainUs", "plain dump or parse failed",
                       [&] {
                           const std::string text = document.dump();
                           const Json parsed = Json::parse(text);
                           plainBytes = text.size();
                           return parsed.size() == document.size();
                       }},
                      {"programUs", "program write or read failed", [&] {
                           const QByteArray file = program.fileText();
                           const PixelProgram read = PixelProgram::fromFile(file);
                           return std::size_t(file.size()) == plainBytes &&
                                  read.rows.size() == program.rows.size();
                       }});
    state.counters["rows"] = double(program.rows.size());
}
BENCHMARK(BM_PixelProgramOverPlainJson)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
