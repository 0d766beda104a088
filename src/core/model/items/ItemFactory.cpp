#include "core/model/items/ItemFactory.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/items/ats/ATS.h"
#include "core/model/items/audiopower/AudioPower.h"
#include "core/model/items/coolerkey/CoolerKey.h"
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
#include "core/model/items/input/HvInput.h"
#include "core/model/items/key/HvKey.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/model/items/luxmeter/LuxMeter.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/items/pixel/Pixel.h"
#include "core/model/items/power/Power.h"
#include "core/model/items/powersensor/PowerSensor.h"
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/speaker/Speaker.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/items/thcontrol/THControl.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "core/model/items/thermostatpanel/ThermostatPanel.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/items/tracker/Tracker.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/items/wac/Wac.h"
#include "core/model/items/wirelesssensor/WirelessSensor.h"
#include "core/model/session/SessionContext.h"
#include "core/support/AppLogger.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace halvoro {
namespace {

using Maker = std::shared_ptr<Item> (*)(const Item&);

template <typename T> std::shared_ptr<Item> make(const Item& item) {
    return std::make_shared<T>(item);
}

// By `ItemTypes` index; null for the kinds that build no item.
constexpr std::array<Maker, itemTypesCount> makers = {
    nullptr,                       // nan0
    &make<Swl>,                    // swLight
    &make<Dimmer>,                 // dimLight
    &make<Rgb>,                    // rgbLight
    &make<Wac>,                    // wac
    &make<DoorLock>,               // doorLock
    &make<HvInput>,                // input
    &make<HvKey>,                  // key
    &make<PirSensor>,              // pirSensor
    &make<Power>,                  // power
    &make<Outlet>,                 // outlet
    &make<AudioPower>,             // audioPower
    &make<MusicPlayer>,            // musicPlayer
    &make<Speaker>,                // speaker
    nullptr,                       // touchPanelDeprecated
    &make<Fan>,                    // fan
    &make<FireDetector>,           // fireDetector
    &make<Stair>,                  // stair
    &make<MultiSpeedFan>,          // multiSpeedFan
    &make<Security>,               // security
    &make<Gsm>,                    // gsmModule
    &make<Door>,                   // door
    &make<UniversalRFRemote>,      // universalRfRemote
    &make<Curtain>,                // curtain
    &make<UniversalIRRemote>,      // universalIrRemote
    &make<TouchKeyToggle>,         // touchKey
    &make<HubSwitch>,              // hubSwitch
    &make<Pixel>,                  // pixel
    &make<Thermostat>,             // thermostat
    &make<NewLight>,               // newLight
    &make<AirConditioner>,         // airConditioner
    &make<THControl>,              // thControl
    &make<LuxMeter>,               // luxMeter
    &make<RangeMeter>,             // rangeMeter
    &make<CoolerKey>,              // coolerKey
    &make<MultiMeter>,             // multimeter
    &make<TouchPanel>,             // touchPanel
    &make<FanCoil>,                // fanCoil
    &make<ThermostaticController>, // thermostaticController
    &make<ThermostatPanel>,        // thermostatPanel
    &make<ATS>,                    // ats
    &make<WirelessSensor>,         // wirelessSensor
    nullptr,                       // signal
    &make<VoiceRecorder>,          // voiceRecorder
    &make<LevelMeter>,             // levelMeter
    nullptr,                       // iotLogger
    nullptr,                       // iotGateway
    &make<Tracker>,                // tracker
    nullptr,                       // pump
    nullptr,                       // valve
    &make<PowerSensor>,            // powerSensor
    &make<Co2Sensor>,              // co2Sensor
    &make<TvocSensor>,             // tvocSensor
    &make<CoSensor>,               // coSensor
    &make<MethaneSensor>,          // methaneSensor
    &make<LpgSensor>,              // lpgSensor
};

// A catalogue entry and the kind its name gives (none for a name this client does not know).
struct CatalogueKind {
    const ItemType* type;
    std::optional<ItemTypes> kind;
};

// Each catalogue entry's kind by its id, the first entry of an id winning: named once per
// catalogue, not once per item of a building of thousands.
std::unordered_map<std::int64_t, CatalogueKind>
kindsById(const std::vector<std::shared_ptr<ItemType>>& itemTypes) {
    std::unordered_map<std::int64_t, CatalogueKind> kinds;
    for (const auto& type : itemTypes)
        if (type)
            kinds.try_emplace(type->id, CatalogueKind{type.get(), itemTypesNamed(type->name)});
    return kinds;
}

} // namespace

std::shared_ptr<Item> makeTypedItem(ItemTypes kind, const Item& item) {
    const Maker maker = makers.at(static_cast<std::size_t>(kind));
    return maker ? maker(item) : nullptr;
}

std::vector<std::shared_ptr<Item>>
Building::classifyItems(const std::vector<std::shared_ptr<ItemType>>& itemTypes,
                        const std::vector<std::shared_ptr<Item>>& generic) {
    const auto kinds = kindsById(itemTypes);
    std::vector<std::shared_ptr<Item>> typed;
    typed.reserve(generic.size());
    for (const auto& item : generic) {
        if (!item) continue;
        try {
            item->buildingId = id;
            const auto found = kinds.find(item->itemTypeId);
            if (found == kinds.end()) throw std::runtime_error("kind not in the catalogue");
            const auto& [type, kind] = found->second;
            if (!kind) throw std::runtime_error("unknown kind " + type->name);
            if (auto made = makeTypedItem(*kind, *item)) {
                made->context = context;
                typed.push_back(std::move(made));
            }
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("item %1 left out: %2").arg(item->id).arg(error.what()));
        }
    }
    return typed;
}

void Building::castItems(const std::vector<std::shared_ptr<ItemType>>* itemTypes) {
    if (!itemTypes) {
        const User* account = context ? context->user() : nullptr;
        if (!account) {
            AppLogger::d(QStringLiteral("building %1: no item kinds to type items").arg(id));
            return;
        }
        itemTypes = &account->itemTypes;
    }
    std::vector<std::shared_ptr<Item>> typed = classifyItems(*itemTypes, items_);
    std::vector<std::shared_ptr<Item>> shared;
    for (const auto& sharedItem : sharedItems)
        if (sharedItem) shared.push_back(Item::fromSharedItem(*sharedItem));
    // The building's own item wins over a shared one with the same id, and the first shared
    // one over later ones.
    for (auto& item : classifyItems(*itemTypes, shared)) {
        const bool known = std::any_of(typed.begin(), typed.end(), [&](const auto& present) {
            return present && present->id == item->id;
        });
        if (!known) typed.push_back(std::move(item));
    }
    setItems(std::move(typed));
}

} // namespace halvoro
