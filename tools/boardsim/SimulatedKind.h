#pragma once

#include "core/support/Json.h"

#include <functional>
#include <memory>
#include <string_view>

namespace halvoro::boardsim {

// What one item does at the board beyond "a telegram's keys become its state": its kind's rules
// over its state, which the board's item list keeps (and outlives it). A change that comes later
// (a delay running out, a lock ending) goes out through the report, as a board reports an output
// it switched by itself.
class SimulatedKind {
public:
    // Reports the item's state as it now stands.
    using Report = std::function<void()>;

    virtual ~SimulatedKind() = default;
    // One telegram of the item, other than a full-state request; the state is reported after it.
    virtual void apply(const Json& telegram) = 0;
    // The state was changed at the board (the items file was edited); the state is reported
    // after it.
    virtual void changedAtBoard() {}
};

// The rules of the kind named `kind` (the catalogue's name, "outlet"), over `state`; null for a
// kind whose telegram's keys simply become the state.
std::unique_ptr<SimulatedKind> makeSimulatedKind(std::string_view kind, Json& state,
                                                 SimulatedKind::Report report);

} // namespace halvoro::boardsim
