/*
 * Builds a tracker from a generic item and gives empty options.
 */
#include "core/items/tracker/Tracker.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Tracker::Tracker(const Item& item) : Item(item) {}

Tracker::~Tracker() = default;

JsonValue Tracker::generateOptions() {
    return Json::object();
}

} // namespace halvoro
