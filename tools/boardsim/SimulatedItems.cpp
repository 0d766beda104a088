#include "SimulatedItems.h"

#include "SimulatedOutlet.h"
#include "SimulatedTouchKey.h"
#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr int kFullStateRequest = 7;
constexpr const char* kKindKey = "kind";
} // namespace

std::unique_ptr<SimulatedKind> makeSimulatedKind(std::string_view kind, Json& state,
                                                 SimulatedKind::Report report) {
    if (kind == "outlet") return std::make_unique<SimulatedOutlet>(state, std::move(report));
    if (kind == "touchKey") return std::make_unique<SimulatedTouchKey>(state, std::move(report));
    return nullptr;
}

SimulatedItems::SimulatedItems(std::function<void(const Json& states)> reportLater)
    : reportLater_(std::move(reportLater)) {}

SimulatedItems::~SimulatedItems() = default;

void SimulatedItems::load(const Json& items) {
    if (!items.is_array()) return;
    for (const Json& item : items) {
        const auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_number_integer()) continue;
        const std::int64_t itemId = id->get<std::int64_t>();
        auto state = std::make_unique<Json>(item);
        const auto named = state->find(kKindKey);
        const std::string kind =
            named != state->end() && named->is_string() ? named->get<std::string>() : "";
        state->erase(kKindKey);
        kinds_.erase(itemId);
        Json* kept = state.get();
        states_[itemId] = std::move(state);
        if (auto rules = makeSimulatedKind(kind, *kept, [this, kept] {
                if (reportLater_) reportLater_(Json::array({*kept}));
            }))
            kinds_[itemId] = std::move(rules);
    }
}

const Json* SimulatedItems::apply(const Json& telegram) {
    const auto id = telegram.find("id");
    if (id == telegram.end() || !id->is_number_integer()) return nullptr;
    const auto found = states_.find(id->get<std::int64_t>());
    if (found == states_.end()) return nullptr;
    Json& state = *found->second;
    if (telegram.value("com", -1) == kFullStateRequest) return &state;
    if (const auto rules = kinds_.find(found->first); rules != kinds_.end())
        rules->second->apply(telegram);
    else
        for (const auto& [key, value] : telegram.items())
            if (key != "com") state[key] = value;
    return &state;
}

const Json* SimulatedItems::state(std::int64_t id) const {
    const auto found = states_.find(id);
    return found == states_.end() ? nullptr : found->second.get();
}

Json SimulatedItems::change(const Json& items) {
    Json changed = Json::array();
    if (!items.is_array()) return changed;
    for (const Json& item : items) {
        const auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_number_integer()) continue;
        const auto found = states_.find(id->get<std::int64_t>());
        if (found == states_.end()) continue;
        Json& state = *found->second;
        bool differs = false;
        for (const auto& [key, value] : item.items()) {
            const auto old = state.find(key);
            // The kind is how the board plays the item, not its state.
            if (key == kKindKey || (old != state.end() && *old == value)) continue;
            state[key] = value;
            differs = true;
        }
        if (!differs) continue;
        if (const auto rules = kinds_.find(found->first); rules != kinds_.end())
            rules->second->changedAtBoard();
        changed.push_back(state);
    }
    return changed;
}

Json SimulatedItems::allStates() const {
    Json all = Json::array();
    for (const auto& [id, state] : states_)
        all.push_back(*state);
    return all;
}

} // namespace halvoro::boardsim
