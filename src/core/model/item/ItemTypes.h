#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The item kinds. A catalogue entry's name picks its kind, ignoring letter case; the index is
// fixed by the server's numbering.
enum class ItemTypes {
    nan0,
    swLight,
    dimLight,
    rgbLight,
    wac,
    doorLock,
    input,
    key,
    pirSensor,
    power,
    outlet,
    audioPower,
    musicPlayer,
    speaker,
    touchPanelDeprecated,
    fan,
    fireDetector,
    stair,
    multiSpeedFan,
    security,
    gsmModule,
    door,
    universalRfRemote,
    curtain,
    universalIrRemote,
    touchKey,
    hubSwitch,
    pixel,
    thermostat,
    newLight,
    airConditioner,
    thControl,
    luxMeter,
    rangeMeter,
    coolerKey,
    multimeter,
    touchPanel,
    fanCoil,
    thermostaticController,
    thermostatPanel,
    ats,
    wirelessSensor,
    signal,
    voiceRecorder,
    levelMeter,
    iotLogger,
    iotGateway,
    tracker,
    pump,
    valve,
    powerSensor,
    co2Sensor,
    tvocSensor,
    coSensor,
    methaneSensor,
    lpgSensor,
};

inline constexpr std::size_t itemTypesCount = 56;

std::string itemTypesName(ItemTypes kind);
// The kind whose name equals `name` in any letter case, or none.
std::optional<ItemTypes> itemTypesNamed(std::string_view name);

} // namespace halvoro
