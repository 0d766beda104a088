#include "ui/items/ItemKinds.h"

#include "core/model/items/ats/ATS.h"
#include "core/model/items/audiopower/AudioPower.h"
#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/items/door/Door.h"
#include "core/model/items/doorlock/DoorLock.h"
#include "core/model/items/fan/Fan.h"
#include "core/model/items/fancoil/AirConditioner.h"
#include "core/model/items/fancoil/FanCoil.h"
#include "core/model/items/fancoil/MultiSpeedFan.h"
#include "core/model/items/fancoil/ThermostaticController.h"
#include "core/model/items/firedetector/FireDetector.h"
#include "core/model/items/gas/Co2Sensor.h"
#include "core/model/items/gas/CoSensor.h"
#include "core/model/items/gas/LpgSensor.h"
#include "core/model/items/gas/MethaneSensor.h"
#include "core/model/items/gas/TvocSensor.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/hubswitch/HubSwitch.h"
#include "core/model/items/key/HvKey.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/items/thcontrol/THControl.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "core/model/items/thermostatpanel/ThermostatPanel.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/items/tracker/Tracker.h"
#include "core/model/items/wac/Wac.h"
#include "core/model/items/wirelesssensor/WirelessSensor.h"
#include "ui/items/ats/ATSPresenter.h"
#include "ui/items/audiopower/AudioPowerView.h"
#include "ui/items/curtain/CurtainPresenter.h"
#include "ui/items/dimmer/DimmerPresenter.h"
#include "ui/items/door/DoorPresenter.h"
#include "ui/items/doorlock/DoorLockPresenter.h"
#include "ui/items/fan/FanPresenter.h"
#include "ui/items/fancoil/FanCoilPresenter.h"
#include "ui/items/gas/GasSensorView.h"
#include "ui/items/gsm/GsmPresenter.h"
#include "ui/items/hubswitch/HubSwitchView.h"
#include "ui/items/key/KeyView.h"
#include "ui/items/levelmeter/LevelMeterPresenter.h"
#include "ui/items/luxmeter/LuxMeterPresenter.h"
#include "ui/items/multimeter/MultiMeterPresenter.h"
#include "ui/items/newlight/NewLightPresenter.h"
#include "ui/items/outlet/OutletPresenter.h"
#include "ui/items/rangemeter/RangeMeterPresenter.h"
#include "ui/items/rgb/RgbPresenter.h"
#include "ui/items/security/SecurityPresenter.h"
#include "ui/items/sensors/SensorPictures.h"
#include "ui/items/swl/SwlPresenter.h"
#include "ui/items/thcontrol/THControlPresenter.h"
#include "ui/items/thermostat/ThermostatPresenter.h"
#include "ui/items/touchkey/TouchKeyPresenter.h"
#include "ui/items/touchpanel/TouchPanelView.h"
#include "ui/items/tracker/TrackerPresenter.h"
#include "ui/items/wac/WacPresenter.h"

namespace halvoro {

std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context,
                                                       DisplaySettingsSync& displaySettings,
                                                       const ItemPages& pages) {
    auto table = std::make_unique<ItemPresenterTable>(std::move(fallback));
    table->add<Dimmer>(makeDimmerPresenter(context));
    table->add<Swl>(makeSwlPresenter(context));
    table->add<Rgb>(makeRgbPresenter(context));
    table->add<NewLight>(makeNewLightPresenter(context));
    table->add<Curtain>(makeCurtainPresenter(context));
    table->add<Door>(makeDoorPresenter(context));
    table->add<DoorLock>(makeDoorLockPresenter(context));
    table->add<Outlet>(makeOutletPresenter(context, displaySettings));
    table->add<AudioPower>(makeAudioPowerPresenter(context));
    table->add<HubSwitch>(makeHubSwitchPresenter(context));
    table->add<HvKey>(makeKeyPresenter(context));
    table->add<TouchKeyToggle>(makeTouchKeyPresenter(context));
    table->add<TouchPanel>(
        std::make_unique<TouchPanelPresenter>(context, pages.auth, pages.openTouchPanel));
    table->add<Gsm>(std::make_unique<GsmPresenter>(GsmPresenter::Parts{
        .context = context, .editNumber = pages.editGsmNumber, .showHelp = pages.showHelp}));
    table->add<Security>(std::make_unique<SecurityPresenter>(pages.openSecurity));
    table->add<LevelMeter>(makeLevelMeterPresenter(context));
    table->add<MultiMeter>(std::make_unique<MultiMeterPresenter>(context));
    table->add<Co2Sensor>(makeGasSensorPresenter());
    table->add<TvocSensor>(makeGasSensorPresenter());
    table->add<CoSensor>(makeGasSensorPresenter());
    table->add<MethaneSensor>(makeGasSensorPresenter());
    table->add<LpgSensor>(makeGasSensorPresenter());
    table->add<FireDetector>(makeFireDetectorPresenter());
    table->add<PirSensor>(makePirSensorPresenter());
    table->add<WirelessSensor>(makeWirelessSensorPresenter());
    table->add<RangeMeter>(makeRangeMeterPresenter(context));
    table->add<LuxMeter>(std::make_unique<LuxMeterPresenter>(context));
    table->add<ATS>(makeATSPresenter(context));
    table->add<FanCoil>(makeFanCoilPresenter(context));
    table->add<AirConditioner>(makeFanCoilPresenter(context));
    table->add<ThermostaticController>(makeFanCoilPresenter(context));
    table->add<MultiSpeedFan>(makeFanCoilPresenter(context));
    table->add<Thermostat>(makeThermostatPresenter(context));
    table->add<ThermostatPanel>(makeThermostatPanelPresenter());
    table->add<THControl>(makeTHControlPresenter(context));
    table->add<Fan>(makeFanPresenter(context));
    table->add<Wac>(makeWacPresenter(context));
    table->add<Tracker>(makeTrackerPresenter({context, pages.mapTiles}));
    return table;
}

} // namespace halvoro
