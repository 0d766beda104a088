#include "SimulatedItems.h"

#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr int kFullStateRequest = 7;
}

SimulatedItems::SimulatedItems() = default;
SimulatedItems::~SimulatedItems() = default;

void SimulatedItems::load(const Json& items) {
    if (!items.is_array()) return;
    for (const Json& item : items) {
        const auto id = item.find("id");
        if (id == item.end() || !id->is_number_integer()) continue;
        states_[id->get<std::int64_t>()] = std::make_unique<Json>(item);
    }
}

const Json* SimulatedItems::apply(const Json& telegram) {
    const auto id = telegram.find("id");
    if (id == telegram.end() || !id->is_number_integer()) return nullptr;
    const auto found = states_.find(id->get<std::int64_t>());
    if (found == states_.end()) return nullptr;
    Json& state = *found->second;
    if (telegram.value("com", -1) != kFullStateRequest)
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
            if (old != state.end() && *old == value) continue;
            state[key] = value;
            differs = true;
        }
        if (differs) changed.push_back(state);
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
