#include "core/model/items/tracker/Tracker.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Tracker::Tracker(const Item& item) : Item(item) {}

Tracker::~Tracker() = default;

void Tracker::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

} // namespace halvoro
