#include "core/model/items/ItemFactory.h"

#include "core/model/catalogue/ItemType.h"
#include "core/model/item/dynamic/DynamicList.h"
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
#include "core/support/AppLogger.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace halvoro {
namespace {

using Maker = std::shared_ptr<Item> (*)(ItemRecord);

template <typename T> std::shared_ptr<Item> make(ItemRecord record) {
    return std::make_shared<T>(std::move(record));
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

// The items that the building gives a dynamic value of any kind.
std::unordered_set<std::int64_t> itemsWithDynamicValues(const BuildingDynamicOptions& values) {
    std::unordered_set<std::int64_t> ids;
    for (const auto& entry : values.dynamicEnumOptions)
        ids.insert(entry.itemId);
    for (const auto& entry : values.dynamicPropertyValues)
        ids.insert(entry.itemId);
    for (const auto& entry : values.dynamicRefItems)
        ids.insert(entry.itemId);
    return ids;
}

bool hasEmptyObject(const JsonValue& value) {
    return value && value->is_object() && value->empty();
}

} // namespace

std::shared_ptr<Item> makeTypedItem(ItemTypes kind, ItemRecord record) {
    const Maker maker = makers.at(static_cast<std::size_t>(kind));
    return maker ? maker(std::move(record)) : nullptr;
}

ItemFactory::ItemFactory(const std::vector<std::shared_ptr<ItemType>>& itemTypes,
                         const std::vector<DynamicEnum>& dynamicEnums,
                         const std::vector<DynamicProperty>& dynamicProperties)
    : enumsById_(dynamic::indexById(dynamicEnums)),
      propertiesById_(dynamic::indexById(dynamicProperties)) {
    for (const auto& type : itemTypes)
        if (type)
            kinds_.try_emplace(type->id, CatalogueKind{type.get(), itemTypesNamed(type->name)});
}

std::shared_ptr<Item> ItemFactory::typed(ItemRecord record, std::int64_t buildingId) const {
    const std::int64_t itemId = record.id;
    try {
        record.buildingId = buildingId;
        const auto found = kinds_.find(record.itemTypeId);
        if (found == kinds_.end()) throw std::runtime_error("kind not in the catalogue");
        const auto& [type, kind] = found->second;
        if (!kind) throw std::runtime_error("unknown kind " + type->name);
        return makeTypedItem(*kind, std::move(record));
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("item %1 left out: %2").arg(itemId).arg(error.what()));
        return nullptr;
    }
}

std::vector<std::shared_ptr<Item>> ItemFactory::typedItems(std::int64_t buildingId,
                                                           std::vector<ItemRecord> own,
                                                           const BuildingDynamicOptions& values,
                                                           std::vector<ItemRecord> shared) const {
    const auto withValues = itemsWithDynamicValues(values);
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(own.size() + shared.size());
    for (ItemRecord& record : own) {
        // Most items have no dynamic value: their empty dynamic options merge to nothing.
        if (withValues.contains(record.id) || !hasEmptyObject(record.dynamicOptions)) {
            record.dynamicOptions =
                values.buildItemOptions(enumsById_, record.id, record.itemTypeId, propertiesById_);
            record.mergeDynamicOptionsIntoOptions();
        }
        if (auto item = typed(std::move(record), buildingId)) items.push_back(std::move(item));
    }
    if (shared.empty()) return items;
    // The building's own item wins over a shared one with the same id, and the first shared
    // one over later ones.
    std::unordered_set<std::int64_t> ids;
    for (const auto& item : items)
        ids.insert(item->id);
    for (ItemRecord& record : shared) {
        if (ids.contains(record.id)) continue;
        if (auto item = typed(std::move(record), buildingId)) {
            ids.insert(item->id);
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace halvoro
