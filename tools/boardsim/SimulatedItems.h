#pragma once

#include "SimulatedKind.h"
#include "core/support/Clock.h"
#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace halvoro::boardsim {

class SimulatedFileStore;

// The item states a simulated board keeps: one JSON object per item id. A telegram's keys
// (except its operation code) become the item's new state, the way a board reports an output
// after switching it; an item given a "kind" plays that kind's rules instead (a curtain's motor
// runs for its travel time, a lock falls back after its pulse). A telegram the board cannot read
// (a value of another kind than the item's telegrams carry, or than its state holds) leaves the
// state as it is.
class SimulatedItems {
public:
    // Tells the client of a state that changed on its own, later than a telegram's answer.
    using Report = std::function<void(const Json& state)>;

    // Kinds' timers run on `clock`; the kinds that keep files (a pixel strip's programs) keep
    // them in `files`, and without it take their telegrams' keys as any other item.
    SimulatedItems(Clock& clock, Report report, std::function<SimulatedFileStore&()> files = {});
    ~SimulatedItems();

    // `items`: a JSON list of objects, each with an integer "id" and any initial state keys,
    // and optionally "kind", the catalogue's name of the item's kind (a curtain with its
    // "travelMs"), which is not part of the state: the kinds of the table in SimulatedItems.cpp
    // play their own rules. Entries without an integer "id" are skipped.
    void load(const Json& items);
    // Applies one telegram and gives the item's state to report (or the answer its kind gives
    // instead), or null for an unknown item. A full-state request (operation 7) and a telegram
    // the board cannot read change nothing and report the state.
    const Json* apply(const Json& telegram);
    const Json* state(std::int64_t id) const;
    // A file was written to the board: the packets its items answer it with, in id order.
    Json fileStored(const QString& path, const QByteArray& bytes);
    // A key of a physical remote was pressed in the reach of item `id`: the packets it sends.
    Json keyPressed(std::int64_t id, const Json& capture);
    // Takes new states for known items (a list like `load`'s, as if someone had worked the
    // items at the board) and gives the states that changed, in the list's order.
    Json change(const Json& items);
    // Every item's state, in id order.
    Json allStates() const;
    // Every item as an items file gives it, in id order: its state, with what sets it up (its
    // kind, a curtain's travel, a light's schedules as they are now); `load` takes it back.
    Json entries() const;

private:
    std::unique_ptr<SimulatedKind> makeKind(const Json& name, Json& state);
    bool readable(const Json& telegram, std::int64_t id, const Json& state) const;

    Clock& clock_;
    Report report_;
    std::function<SimulatedFileStore&()> files_;
    std::map<std::int64_t, std::unique_ptr<Json>> states_;
    // The items that play a kind's rules, on their states above.
    std::map<std::int64_t, std::unique_ptr<SimulatedKind>> kinds_;
    // Per item, what its entry held that sets it up rather than states it ("kind", "travelMs").
    std::map<std::int64_t, Json> setup_;
};

} // namespace halvoro::boardsim
