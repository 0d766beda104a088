#include "core/model/item/ItemTypes.h"

#include <algorithm>
#include <array>

namespace halvoro {
namespace {

constexpr std::array<const char*, itemTypesCount> names = {
    "nan0",
    "swLight",
    "dimLight",
    "rgbLight",
    "wac",
    "doorLock",
    "input",
    "key",
    "pirSensor",
    "power",
    "outlet",
    "audioPower",
    "musicPlayer",
    "speaker",
    "touchPanelDeprecated",
    "fan",
    "fireDetector",
    "stair",
    "multiSpeedFan",
    "security",
    "gsmModule",
    "door",
    "universalRfRemote",
    "curtain",
    "universalIrRemote",
    "touchKey",
    "hubSwitch",
    "pixel",
    "thermostat",
    "newLight",
    "airConditioner",
    "thControl",
    "luxMeter",
    "rangeMeter",
    "coolerKey",
    "multimeter",
    "touchPanel",
    "fanCoil",
    "thermostaticController",
    "thermostatPanel",
    "ats",
    "wirelessSensor",
    "signal",
    "voiceRecorder",
    "levelMeter",
    "iotLogger",
    "iotGateway",
    "tracker",
    "pump",
    "valve",
    "powerSensor",
    "co2Sensor",
    "tvocSensor",
    "coSensor",
    "methaneSensor",
    "lpgSensor",
};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string itemTypesName(ItemTypes kind) {
    return names.at(static_cast<std::size_t>(kind));
}

std::optional<ItemTypes> itemTypesNamed(std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index)
        if (equalIgnoringCase(name, names[index])) return static_cast<ItemTypes>(index);
    return std::nullopt;
}

} // namespace halvoro
