// A board's state reports handled by the client, from the message router to the item that
// redraws, against parsing the same reply texts with the plain JSON library: what routing a
// report to its item and applying it costs on top of the parse that cannot be avoided. The board
// holds items of the basic kinds, mixed, and reports each once.
#include "BenchLoop.h"
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/item/Item.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/protocol/CommandTypes.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"
#include "testkit/LinkWorld.h"

#include <nlohmann/json.hpp>

namespace {

using namespace halvoro;

constexpr std::int64_t kFirstId = 200000;

// The kinds of the basic items and a state report of each, as its board writes it.
struct KindReport {
    ItemTypes kind;
    const char* keys; // after "id"
};
const KindReport kReports[] = {
    {ItemTypes::dimLight, R"("st": 1, "br": 64, "keyId": 0, "byKey": false)"},
    {ItemTypes::curtain, R"("st": 2, "reset": 0)"},
    {ItemTypes::door, R"("st": 2)"},
    {ItemTypes::doorLock, R"("st": 1)"},
    {ItemTypes::outlet, R"("st": 1, "volt": 221, "delay": 0, "protected": 1)"},
    {ItemTypes::audioPower, R"("st": 1)"},
    {ItemTypes::speaker, R"("st": 0)"},
    {ItemTypes::hubSwitch, R"("st": 1)"},
    {ItemTypes::input, R"("st": 1)"},
    {ItemTypes::key, R"("st": 0)"},
    {ItemTypes::coolerKey, R"("st": 1)"},
    {ItemTypes::touchKey, R"("st": 1)"},
};

// A building of `count` items cycling through the basic kinds, on the main board, and one
// report per item, each in its own message.
class ReportedBoard {
public:
    explicit ReportedBoard(int count) : world_(itemRecords(count)) {
        for (int i = 0; i < count; ++i) {
            const KindReport& report = kReports[std::size_t(i) % std::size(kReports)];
            bodies_.push_back(R"({"r": 0, "packets": [{"id": )" + std::to_string(kFirstId + i) +
                              ", " + report.keys + "}]}");
            // Framed once here: a transport receives the frame, it does not build it.
            frames_.push_back(
                LegacyFrame::legacyFrame(false, commandTypeBytes(CommandTypes::COMM_BR_UPDATE_ITEM),
                                         QByteArray::fromStdString(bodies_.back())));
        }
    }

    // Every report through the router to its item; false when the first dimmer's did not
    // reach it.
    bool handleAll() {
        const auto dimmer = world_.item<Dimmer>(kFirstId);
        dimmer->br = 0;
        for (const QByteArray& frame : frames_)
            world_.app().boardMessages().route(BoardMessage(frame, {}, nullptr, &world_.main()));
        return dimmer->br == 64;
    }
    // Every report parsed with the plain library alone.
    bool parseAll() const {
        std::size_t packets = 0;
        for (const std::string& body : bodies_)
            packets += nlohmann::ordered_json::parse(body)["packets"].size();
        return packets == bodies_.size();
    }

private:
    static Json itemRecords(int count) {
        Json records = Json::array();
        for (int i = 0; i < count; ++i) {
            const ItemTypes kind = kReports[std::size_t(i) % std::size(kReports)].kind;
            Json record = test::LinkWorld::itemRecord(kFirstId + i, 100, kind);
            record["options"] = test::validOptionsFor(kind);
            records.push_back(std::move(record));
        }
        return records;
    }

    test::LinkWorld world_;
    std::vector<std::string> bodies_;
    std::vector<QByteArray> frames_;
};

void BM_ItemReportsOverPlainParse(benchmark::State& state) {
    ReportedBoard board(int(state.range(0)));
    bench::sideBySide(state,
                      {"parseUs", "a report did not parse", [&] { return board.parseAll(); }},
                      {"handledUs", "a report was lost", [&] { return board.handleAll(); }});
    state.counters["reports"] = double(state.range(0));
}
BENCHMARK(BM_ItemReportsOverPlainParse)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
