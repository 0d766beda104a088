// Feeds a simulated board's items telegrams, one a line: byte 0 of a line picks the item (its
// position in kBoardItems), the rest is the telegram, given that item's "id" when it names none.
// After each the board's clock runs a minute on. No telegram may end the board, and every state
// it keeps, and so reports, must have the kinds of values its kind's telegrams carry.

#include "SimulatedItems.h"
#include "TelegramShapes.h"
#include "core/support/JsonCodec.h"
#include "testkit/ManualClock.h"

#include <cstdint>
#include <cstdlib>

using namespace halvoro;

namespace {

// One item of every kind the board plays, and kinds it plays by the telegrams' keys alone.
constexpr char kBoardItems[] = R"([
    {"id": 1, "kind": "dimLight"}, {"id": 2, "kind": "curtain", "travelMs": 5000},
    {"id": 3, "kind": "door"}, {"id": 4, "kind": "doorLock"}, {"id": 5, "kind": "outlet"},
    {"id": 6, "kind": "touchKey"}, {"id": 7, "kind": "touchPanel"}, {"id": 8, "kind": "swLight"},
    {"id": 9, "kind": "gsmModule"}, {"id": 10, "kind": "voiceRecorder"},
    {"id": 11, "kind": "rgbLight"}, {"id": 12, "kind": "security", "zones": [{"id": 3}]},
    {"id": 13, "kind": "power"}, {"id": 14, "kind": "multimeter"}, {"id": 15, "kind": "levelMeter"},
    {"id": 16, "kind": "fanCoil"}, {"id": 17, "kind": "thermostat"}, {"id": 18, "kind": "thControl"},
    {"id": 19, "kind": "wac"}, {"id": 20, "kind": "tracker"}, {"id": 21, "kind": "newLight"},
    {"id": 22, "kind": "rangeMeter"}, {"id": 23, "st": 0}])";

void expectReadable(const Json& entries) {
    for (const Json& entry : entries)
        if (!boardsim::fitsShape(entry, boardsim::telegramShape(entry.value("kind", Json()))))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::ManualClock clock;
    boardsim::SimulatedItems items(clock, [](const Json&) {});
    items.load(parseJson(kBoardItems));
    const Json ids = [&items] {
        Json all = Json::array();
        for (const Json& entry : items.entries())
            all.push_back(entry["id"]);
        return all;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        Json telegram = parseJsonOrDiscarded(line.substr(1));
        if (telegram.is_discarded()) continue;
        if (telegram.is_object() && !telegram.contains("id"))
            telegram["id"] = ids[std::uint8_t(line[0]) % ids.size()];
        (void)items.apply(telegram);
        clock.advance(60'000);
        expectReadable(items.entries());
    }
    return 0;
}
