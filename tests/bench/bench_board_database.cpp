// Building the database file of a building's main board against dumping the same JSON with the
// plain library: the cost of walking the building (items and their board records, regions,
// members, boards) on top of the serialisation that cannot be avoided.
#include "BenchLoop.h"
#include "core/model/User.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"

namespace {

using halvoro::BoardDb;
using halvoro::Json;

// At least `count` items: whole blocks of one item of every kind with the options it is
// configured with, each block referring only to its own items.
Json itemsOfEveryKind(std::int64_t count) {
    Json items = Json::array();
    for (std::int64_t block = 0; std::int64_t(items.size()) < count; ++block) {
        halvoro::test::ItemFixtureIds ids;
        ids.firstItemId = 100000 + block * 1000;
        for (const Json& item : halvoro::test::itemRecordsOfEveryKind(ids))
            items.push_back(item);
    }
    return items;
}

void BM_BoardDbOverPlainDump(benchmark::State& state) {
    halvoro::test::ItemWorld world(itemsOfEveryKind(state.range(0)));
    world.user().initItems();
    const halvoro::Building& building = world.building();
    const halvoro::KnxDevice& mainBoard = world.mainBoard();
    const Json sameJson = halvoro::parseJson(BoardDb::textOfBoard(building, mainBoard));
    // As the client keeps one, which remembers the size of the last file.
    halvoro::BoardDbWriter writer;
    std::size_t bytes = 0;
    halvoro::bench::sideBySide(state,
                               {"dumpUs", "dump failed",
                                [&] {
                                    bytes = sameJson.dump().size();
                                    return bytes > 0;
                                }},
                               {"boardDbUs", "board database failed", [&] {
                                    return writer.textOfBoard(building, mainBoard).size() == bytes;
                                }});
    state.counters["items"] = double(building.items().size());
    state.counters["fileKiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_BoardDbOverPlainDump)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
