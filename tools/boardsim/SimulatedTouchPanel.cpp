/*
 * Stores the two lists of a panel's configuration in the shared state, where both are arrays from
 * construction on.
 */
#include "SimulatedTouchPanel.h"

namespace halvoro::boardsim {
namespace {
constexpr int kConfiguration = 1;
} // namespace

SimulatedTouchPanel::SimulatedTouchPanel(Json& state) : state_(state) {
    for (const char* list : {"scenes", "favorites"})
        if (!state_.contains(list) || !state_[list].is_array()) state_[list] = Json::array();
}

bool SimulatedTouchPanel::apply(const Json& telegram) {
    if (integerIn(telegram, "com", -1) != kConfiguration) return false;
    for (const char* list : {"scenes", "favorites"}) {
        const auto value = telegram.find(list);
        // A list that is missing or no array leaves the old one in place; an empty array clears
        // it.
        if (value != telegram.end() && value->is_array()) state_[list] = *value;
    }
    return true;
}

} // namespace halvoro::boardsim
