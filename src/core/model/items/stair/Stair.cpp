#include "core/model/items/stair/Stair.h"

#include "core/support/JsonRead.h"

namespace halvoro {

Stair::Stair(const Item& item) : StripLight(item) {
    if (const Json* named = typeOption()) {
        const auto kind =
            named->is_string() ? stairTypeNamed(named->get<std::string>()) : std::nullopt;
        if (!kind) json::wrongType("type", "a stair light type");
        type = *kind;
    }
}

JsonValue Stair::generateOptions() {
    const Json* rows = json::optionalList(optionsObject(), "devices");
    const Json sequence = optionOrNull("color_sequence");
    Json record = Json::object();
    record["start"] = optionOrNull("start_sensor_id");
    record["end"] = optionOrNull("end_sensor_id");
    record["type"] = optionOrNull("type");
    record["on"] = optionOrNull("start_on");
    record["count"] = optionOrNull("stair_count");
    record["color_sequence"] = sequence.is_null() ? Json("rgb") : sequence;
    record["devices"] = rows ? devicesDbForm(*rows) : Json::array();
    return record;
}

} // namespace halvoro
