#include "core/model/items/pirsensor/PirSensor.h"

#include "core/support/JsonRead.h"

namespace halvoro {

PirSensor::PirSensor(ItemRecord item) : Item(std::move(item)) {}

void PirSensor::onUpdateItem(const Json& json, const Command*) {
    if (json::isIntegerOne(json, "st")) reportPresence();
}

std::span<const std::string_view> PirSensor::messageKeys() const {
    static constexpr std::string_view keys[] = {"st"};
    return keys;
}

} // namespace halvoro
