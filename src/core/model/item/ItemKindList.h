#pragma once

// The item kinds, in the server's numbering: each kind's catalogue name (as the enum spells it,
// letter case aside) and the class it is made as. `ItemTypes`, its names, the factory's makers and
// the tests that walk every kind expand this one list; a kind is added by one line here and one
// `HALVORO_ITEM_KIND` line in its own .cpp. `NO_ITEM` kinds are numbered by the server but make
// no item.
// clang-format off
#define HALVORO_ITEM_KINDS(KIND, NO_ITEM) \
    NO_ITEM(nan0)                                        \
    KIND(swLight, Swl)                                   \
    KIND(dimLight, Dimmer)                               \
    KIND(rgbLight, Rgb)                                  \
    KIND(wac, Wac)                                       \
    KIND(doorLock, DoorLock)                             \
    KIND(input, HvInput)                                 \
    KIND(key, HvKey)                                     \
    KIND(pirSensor, PirSensor)                           \
    KIND(power, Power)                                   \
    KIND(outlet, Outlet)                                 \
    KIND(audioPower, AudioPower)                         \
    KIND(musicPlayer, MusicPlayer)                       \
    KIND(speaker, Speaker)                               \
    NO_ITEM(touchPanelDeprecated)                        \
    KIND(fan, Fan)                                       \
    KIND(fireDetector, FireDetector)                     \
    KIND(stair, Stair)                                   \
    KIND(multiSpeedFan, MultiSpeedFan)                   \
    KIND(security, Security)                             \
    KIND(gsmModule, Gsm)                                 \
    KIND(door, Door)                                     \
    KIND(universalRfRemote, UniversalRFRemote)           \
    KIND(curtain, Curtain)                               \
    KIND(universalIrRemote, UniversalIRRemote)           \
    KIND(touchKey, TouchKeyToggle)                       \
    KIND(hubSwitch, HubSwitch)                           \
    KIND(pixel, Pixel)                                   \
    KIND(thermostat, Thermostat)                         \
    KIND(newLight, NewLight)                             \
    KIND(airConditioner, AirConditioner)                 \
    KIND(thControl, THControl)                           \
    KIND(luxMeter, LuxMeter)                             \
    KIND(rangeMeter, RangeMeter)                         \
    KIND(coolerKey, CoolerKey)                           \
    KIND(multimeter, MultiMeter)                         \
    KIND(touchPanel, TouchPanel)                         \
    KIND(fanCoil, FanCoil)                               \
    KIND(thermostaticController, ThermostaticController) \
    KIND(thermostatPanel, ThermostatPanel)               \
    KIND(ats, ATS)                                       \
    KIND(wirelessSensor, WirelessSensor)                 \
    NO_ITEM(signal)                                      \
    KIND(voiceRecorder, VoiceRecorder)                   \
    KIND(levelMeter, LevelMeter)                         \
    NO_ITEM(iotLogger)                                   \
    NO_ITEM(iotGateway)                                  \
    KIND(tracker, Tracker)                               \
    NO_ITEM(pump)                                        \
    NO_ITEM(valve)                                       \
    KIND(powerSensor, PowerSensor)                       \
    KIND(co2Sensor, Co2Sensor)                           \
    KIND(tvocSensor, TvocSensor)                         \
    KIND(coSensor, CoSensor)                             \
    KIND(methaneSensor, MethaneSensor)                   \
    KIND(lpgSensor, LpgSensor)
// clang-format on
