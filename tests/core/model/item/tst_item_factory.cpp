#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/Item.h"
#include "core/model/item/dynamic/DynamicList.h"
#include "core/model/items/ItemFactory.h"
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
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <typeindex>

using namespace halvoro;
using test::itemIdOf;

namespace {

using Classes = std::vector<std::pair<ItemTypes, std::optional<std::type_index>>>;

// Every kind and the class it builds; none for the kinds that build no item.
const Classes& kindClasses() {
    static const Classes table = {
        {ItemTypes::nan0, std::nullopt},
        {ItemTypes::swLight, typeid(Swl)},
        {ItemTypes::dimLight, typeid(Dimmer)},
        {ItemTypes::rgbLight, typeid(Rgb)},
        {ItemTypes::wac, typeid(Wac)},
        {ItemTypes::doorLock, typeid(DoorLock)},
        {ItemTypes::input, typeid(HvInput)},
        {ItemTypes::key, typeid(HvKey)},
        {ItemTypes::pirSensor, typeid(PirSensor)},
        {ItemTypes::power, typeid(Power)},
        {ItemTypes::outlet, typeid(Outlet)},
        {ItemTypes::audioPower, typeid(AudioPower)},
        {ItemTypes::musicPlayer, typeid(MusicPlayer)},
        {ItemTypes::speaker, typeid(Speaker)},
        {ItemTypes::touchPanelDeprecated, std::nullopt},
        {ItemTypes::fan, typeid(Fan)},
        {ItemTypes::fireDetector, typeid(FireDetector)},
        {ItemTypes::stair, typeid(Stair)},
        {ItemTypes::multiSpeedFan, typeid(MultiSpeedFan)},
        {ItemTypes::security, typeid(Security)},
        {ItemTypes::gsmModule, typeid(Gsm)},
        {ItemTypes::door, typeid(Door)},
        {ItemTypes::universalRfRemote, typeid(UniversalRFRemote)},
        {ItemTypes::curtain, typeid(Curtain)},
        {ItemTypes::universalIrRemote, typeid(UniversalIRRemote)},
        {ItemTypes::touchKey, typeid(TouchKeyToggle)},
        {ItemTypes::hubSwitch, typeid(HubSwitch)},
        {ItemTypes::pixel, typeid(Pixel)},
        {ItemTypes::thermostat, typeid(Thermostat)},
        {ItemTypes::newLight, typeid(NewLight)},
        {ItemTypes::airConditioner, typeid(AirConditioner)},
        {ItemTypes::thControl, typeid(THControl)},
        {ItemTypes::luxMeter, typeid(LuxMeter)},
        {ItemTypes::rangeMeter, typeid(RangeMeter)},
        {ItemTypes::coolerKey, typeid(CoolerKey)},
        {ItemTypes::multimeter, typeid(MultiMeter)},
        {ItemTypes::touchPanel, typeid(TouchPanel)},
        {ItemTypes::fanCoil, typeid(FanCoil)},
        {ItemTypes::thermostaticController, typeid(ThermostaticController)},
        {ItemTypes::thermostatPanel, typeid(ThermostatPanel)},
        {ItemTypes::ats, typeid(ATS)},
        {ItemTypes::wirelessSensor, typeid(WirelessSensor)},
        {ItemTypes::signal, std::nullopt},
        {ItemTypes::voiceRecorder, typeid(VoiceRecorder)},
        {ItemTypes::levelMeter, typeid(LevelMeter)},
        {ItemTypes::iotLogger, std::nullopt},
        {ItemTypes::iotGateway, std::nullopt},
        {ItemTypes::tracker, typeid(Tracker)},
        {ItemTypes::pump, std::nullopt},
        {ItemTypes::valve, std::nullopt},
        {ItemTypes::powerSensor, typeid(PowerSensor)},
        {ItemTypes::co2Sensor, typeid(Co2Sensor)},
        {ItemTypes::tvocSensor, typeid(TvocSensor)},
        {ItemTypes::coSensor, typeid(CoSensor)},
        {ItemTypes::methaneSensor, typeid(MethaneSensor)},
        {ItemTypes::lpgSensor, typeid(LpgSensor)},
    };
    return table;
}

std::vector<std::shared_ptr<ItemType>> catalogue(const std::function<char(char)>& letterCase) {
    std::vector<std::shared_ptr<ItemType>> types;
    for (const Json& record : test::itemTypeRecords()) {
        auto type = ItemType::fromJson(record);
        std::transform(type->name.begin(), type->name.end(), type->name.begin(), letterCase);
        types.push_back(std::move(type));
    }
    return types;
}

std::vector<ItemRecord> itemRecordsOf(const Json& records) {
    std::vector<ItemRecord> read;
    for (const Json& record : records)
        read.push_back(ItemRecord::fromJson(record));
    return read;
}

Json recordOf(ItemTypes kind, std::int64_t id) {
    Json record = test::itemRecordsOfEveryKind()[static_cast<std::size_t>(kind)];
    record["id"] = id;
    return record;
}

std::vector<std::int64_t> itemFactoryIdsOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& item : items)
        ids.push_back(item->id);
    return ids;
}

} // namespace

TEST(ItemFactory, EveryKindNameInAnyLetterCaseGivesItsClassOrIsDropped) {
    ASSERT_EQ(kindClasses().size(), itemTypesCount);
    const std::pair<const char*, std::function<char(char)>> letterCases[] = {
        {"as named", [](char c) { return c; }},
        {"upper case", [](char c) { return char(std::toupper(c)); }},
        {"lower case", [](char c) { return char(std::tolower(c)); }},
    };
    for (const auto& [caseName, letterCase] : letterCases) {
        const auto types = catalogue(letterCase);
        const auto typed = ItemFactory(types).typedItems(
            77, itemRecordsOf(test::itemRecordsOfEveryKind()), BuildingDynamicOptions());
        for (const auto& [kind, expected] : kindClasses()) {
            const std::int64_t itemId = itemIdOf(kind);
            const auto found = std::find_if(typed.begin(), typed.end(), [itemId](const auto& item) {
                return item->id == itemId;
            });
            const std::string where = itemTypesName(kind) + ", " + caseName;
            if (!expected) {
                EXPECT_EQ(found, typed.end()) << where << " builds no item";
                continue;
            }
            ASSERT_NE(found, typed.end()) << where;
            const Item& built = **found;
            EXPECT_EQ(std::type_index(typeid(built)), *expected) << where;
            EXPECT_EQ((*found)->buildingId, 77) << where;
        }
        EXPECT_EQ(typed.size(), itemTypesCount - 7) << caseName;
    }
}

TEST(ItemFactory, LeavesOutWhatCannotBeTypedAndKeepsTheOrder) {
    Json records = Json::array();
    records.push_back(recordOf(ItemTypes::outlet, 3));
    Json unknownKind = recordOf(ItemTypes::outlet, 4);
    unknownKind["item_type_id"] = 999;
    records.push_back(unknownKind);
    Json badOptions = recordOf(ItemTypes::pixel, 5);
    badOptions["options"]["type"] = "RGB"; // type names are exact
    records.push_back(badOptions);
    records.push_back(recordOf(ItemTypes::swLight, 1));
    records.push_back(Json::object()); // unreadable as a whole: id 0, kind 0
    records.push_back(recordOf(ItemTypes::pump, 6));
    records.push_back(recordOf(ItemTypes::dimLight, 2));
    const auto types = catalogue([](char c) { return c; });
    const auto typed =
        ItemFactory(types).typedItems(10, itemRecordsOf(records), BuildingDynamicOptions());
    EXPECT_EQ(itemFactoryIdsOf(typed), (std::vector<std::int64_t>{3, 1, 2}));
}

TEST(ItemFactory, TypedBuildingAppendsSharedItemsOnceAfterItsOwn) {
    const auto types = catalogue([](char c) { return c; });
    const ItemFactory factory(types);
    Json ofAnotherBuilding = recordOf(ItemTypes::swLight, 1);
    ofAnotherBuilding["building_id"] = 55; // a record of another building id ends up in this one
    auto building = Building::fromJson(
        Json{{"id", 10},
             {"items", Json::array({ofAnotherBuilding, nullptr, recordOf(ItemTypes::outlet, 2)})},
             {"sharedItems", Json::array({Json{{"id", 71},
                                               {"item_id", 2},
                                               {"building_id", 20},
                                               {"item_type_id", 11},
                                               {"dest_region_id", 12},
                                               {"device_id", 200},
                                               {"item_on", 2},
                                               {"name", "Same id as own"}},
                                          Json{{"id", 72},
                                               {"item_id", 9},
                                               {"building_id", 20},
                                               {"item_type_id", 11},
                                               {"dest_region_id", 12},
                                               {"device_id", 200},
                                               {"item_on", 3},
                                               {"src_building_name", "Office"},
                                               {"name", "Shared"}},
                                          Json{{"id", 73},
                                               {"item_id", 9},
                                               {"building_id", 21},
                                               {"item_type_id", 2},
                                               {"name", "Shared twice"}}})}},
        &factory);

    EXPECT_EQ(itemFactoryIdsOf(building->items()), (std::vector<std::int64_t>{1, 2, 9}));
    EXPECT_FALSE(building->items()[1]->shared) << "the building's own item wins";
    const auto shared = std::dynamic_pointer_cast<Outlet>(building->items()[2]);
    ASSERT_NE(shared, nullptr) << "the first shared item with the id wins";
    EXPECT_TRUE(shared->shared);
    EXPECT_EQ(shared->storedName, "Shared");
    EXPECT_EQ(shared->debugName, "Office");
    EXPECT_EQ(shared->regionId, 12);
    EXPECT_EQ(shared->on, 3);
    for (const auto& item : building->items())
        EXPECT_EQ(item->buildingId, 10) << item->id;
}

TEST(ItemFactory, AKindReadsItsDynamicValuesAsItIsMade) {
    const auto types = catalogue([](char c) { return c; });
    const std::int64_t luxKind = recordOf(ItemTypes::luxMeter, 0)["item_type_id"];
    const std::vector<DynamicProperty> properties = {
        DynamicProperty::fromJson({{"id", 4}, {"item_type_id", luxKind}, {"name", "type"}})};
    const ItemFactory factory(types, {}, properties);
    const auto values = BuildingDynamicOptions::fromJson(parseJson(
        R"({"dynamicPropertyValues": [{"item_id": 8, "dynamic_property_id": 4,
                                       "value": "BH1750"}]})"));
    Json record = recordOf(ItemTypes::luxMeter, 8);
    record["options"] = Json::object(); // the sensor's type comes as a dynamic value alone

    const auto typed = factory.typedItems(10, itemRecordsOf(Json::array({record})), values);
    ASSERT_EQ(typed.size(), 1u);
    const auto meter = std::dynamic_pointer_cast<LuxMeter>(typed.front());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->type, LuxMeter::luxSensorType);
    EXPECT_EQ(meter->options->value("type", ""), "BH1750");
}

TEST(ItemFactory, TransferSwitchStartsWithItsStandbyDefaults) {
    const ATS ats(Item{});
    EXPECT_EQ(ats.mode, 0);
    EXPECT_EQ(ats.standbyTimeout, 600000);
    EXPECT_EQ(ats.startCount, 10);
}
