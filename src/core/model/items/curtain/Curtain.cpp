#include "core/model/items/curtain/Curtain.h"

#include "core/support/JsonCodec.h"

#include <cmath>

namespace halvoro {

Curtain::Curtain(const Item& item) : Item(item) {
    if (const Json* type = option("type"); type && type->is_string())
        axis = curtainAxisNamed(type->get_ref<const std::string&>()).value_or(axis);
    frame = curtainAxisFrames(axis);
    // Whole milliseconds, as the timer takes them; an absurd travel time keeps the default.
    if (const Json* timer = option("timer"); timer && timer->is_number()) {
        const double travelMs = timer->get<double>();
        if (std::isfinite(travelMs) && std::abs(travelMs) < 1e15)
            framePeriodMs = static_cast<std::int64_t>(travelMs) / frame;
    }
}

void Curtain::writeOptions(JsonWriter& out) {
    out.beginObject();
    if (hasOptions()) {
        writeOptionOrNull(out, "open", "open");
        writeOptionOrNull(out, "timer", "timer");
    }
    out.endObject();
}

} // namespace halvoro
