#pragma once

#include "core/model/item/ItemTypes.h"
#include "core/support/Json.h"

#include <QSize>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace halvoro::bench {

// The window of the building page benchmarks.
inline constexpr QSize kPageWindow(1000, 1400);

// One kind of a building's items: what the board keeps of such an item and what it reports.
struct TileKind {
    ItemTypes type;
    // The item's entry in the board's items file, less its id: the kind the board plays ("kind")
    // and its first state.
    Json boardEntry;
    // The state the board reports of the item the `round`-th time the report stream reaches it:
    // other than the previous round's.
    std::function<Json(std::int64_t round)> reading;
};

// A building of `items` items of `kinds`, one kind after the other, spread over 50 regions of
// one floor, its account the owner (so every region shows).
class CrowdedBuilding {
public:
    static constexpr int kRegions = 50;
    static constexpr std::int64_t kFirstItemId = 100000;

    CrowdedBuilding(int items, std::vector<TileKind> kinds);

    // Gives the account's building the floor, its regions and the items.
    void shape(Json& account) const;
    // The board's items file.
    Json boardItems() const;
    // The n-th report of the stream: the items one after the other, each in its kind's next
    // reading.
    Json report(std::int64_t n) const;

private:
    int items_;
    std::vector<TileKind> kinds_;
    // Per kind, its item record as the server gives it.
    std::vector<Json> records_;
};

// The building page of `building` in a window while the simulated board reports 1,000 states a
// second for 10 s over loopback UDP. Counters: the reports sent and the item changes the client
// took per second (the board's own readings on top of the stream), the most paints of one
// tile's picture in a 16 ms frame, and the event loop's lateness (see `reportStalls`).
void measureLiveReports(benchmark::State& state, const CrowdedBuilding& building);

} // namespace halvoro::bench
