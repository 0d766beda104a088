#pragma once

#include "SimulatedKind.h"
#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace halvoro::boardsim {

// The item states a simulated board keeps: one JSON object per item id. A telegram's keys
// (except its operation code) become the item's new state, the way a board reports an output
// after switching it; an item of a kind with rules of its own (`SimulatedKind`) plays them.
class SimulatedItems {
public:
    // `reportLater`: the states an item's own rules changed later, to report.
    explicit SimulatedItems(std::function<void(const Json& states)> reportLater = {});
    ~SimulatedItems();

    // `items`: a JSON list of objects, each with an integer "id" and any initial state keys, and
    // optionally "kind", the item's kind as the catalogue names it, which is not part of its
    // state. Entries without an integer "id" are skipped.
    void load(const Json& items);
    // Applies one telegram and gives the item's state to report, or null for an unknown item.
    // A full-state request (operation 7) changes nothing and reports the state.
    const Json* apply(const Json& telegram);
    const Json* state(std::int64_t id) const;
    // Takes new states for known items (a list like `load`'s, as if someone had worked the
    // items at the board; "kind" is not read again) and gives the states that changed, in the
    // list's order. An item's kind reacts to the change, and its state is given as it then is.
    Json change(const Json& items);
    // Every item's state, in id order.
    Json allStates() const;

private:
    std::map<std::int64_t, std::unique_ptr<Json>> states_;
    std::map<std::int64_t, std::unique_ptr<SimulatedKind>> kinds_;
    std::function<void(const Json& states)> reportLater_;
};

} // namespace halvoro::boardsim
