#include "core/model/items/tracker/Tracker.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Tracker::Tracker(const Item& item) : Item(item) {}

Tracker::~Tracker() = default;

JsonValue Tracker::generateOptions() {
    return Json::object();
}

} // namespace halvoro
