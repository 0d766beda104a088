/*
 * Builds the JSON records of items and of their catalogue, with one entry for each kind. Ids are
 * computed from the kind's index and a base in ItemFixtureIds, so options can refer to another
 * item without looking it up. Item records and catalogue entries compute the type id in the same
 * way, so they match only when both are built from the same ids. The options of one kind may name
 * items of other kinds, which the full set of records contains.
 */
#include "testkit/ItemFixtures.h"

#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>

namespace halvoro::test {

// With the default ids, the kind of index 5 gets 1000 + 5 = 1005. Bases must lie far enough from
// the other item ids of an account to keep the whole range free.
std::int64_t itemIdOf(ItemTypes kind, const ItemFixtureIds& ids) {
    return ids.firstItemId + static_cast<std::int64_t>(kind);
}

std::string panelCodeFor(const std::string& code, const std::string& mobile) {
    // The key is the Base64 text of the mobile, not the mobile itself: the 11 characters of
    // "09120000001" become a key of 16 characters.
    const std::string key = QByteArray::fromStdString(mobile).toBase64().toStdString();
    return Cipher(key).encryptStringWithZeroPadding(code);
}

Json validOptionsFor(ItemTypes kind, const ItemFixtureIds& ids) {
    // Binds the caller's ids, so references to other items follow the same base as the records
    // themselves.
    const auto idOf = [&ids](ItemTypes other) { return itemIdOf(other, ids); };
    // One row of 30 pixels starting at 0 on the fixtures' board, shared by the pixel and stair
    // options.
    const Json pixelRows = Json::array({Json{{"id", 1},
                                             {"device_id", ids.deviceId},
                                             {"pixel_start", 0},
                                             {"pixel_count", 30},
                                             {"is_backward", 0}}});
    switch (kind) {
    case ItemTypes::dimLight:
    case ItemTypes::newLight:
        return {{"min_br", 10}};
    case ItemTypes::wac:
        return {{"pump_first", 1}};
    case ItemTypes::key:
        // The id resolves only in an account that also holds the swLight item. The same goes for
        // the other options below that use idOf.
        return {{"key_item_id", idOf(ItemTypes::swLight)}, {"key_type", "toggle"}};
    case ItemTypes::coolerKey:
        return {{"key_item_id", idOf(ItemTypes::wac)}};
    case ItemTypes::curtain:
        return {{"type", "vertical_curtain"}, {"timer", 7000}, {"open", 3}};
    case ItemTypes::door:
        return {{"open", 3}, {"stop", 4}, {"timer", 20000}};
    case ItemTypes::hubSwitch:
        return {{"devices", Json::array({Json{{"device_id", ids.deviceId}}})}};
    case ItemTypes::touchKey: {
        Json options = {{"touch_key_type_id", ids.touchKeyTypeId}};
        // Fills key_1_item_id to key_8_item_id, counted from 1, all with the same light.
        for (int key = 1; key <= 8; ++key)
            options["key_" + std::to_string(key) + "_item_id"] = idOf(ItemTypes::swLight);
        return options;
    }
    case ItemTypes::touchPanel:
        return {{"touchPanel", {{"scene", "Enable"}, {"security", 1}, {"settings", 0}, {"sms", 0}}},
                {"regions", Json::array({Json{{"id", ids.regionId}}})}};
    case ItemTypes::security:
        // The user's password is enciphered under memberMobile, so the account's member with
        // memberId must have that same mobile for the code to be read back as "1234".
        return {
            {"sensors",
             Json::array({Json{{"sensor_id", idOf(ItemTypes::pirSensor)}, {"status", 1}}})},
            {"users", Json::array({Json{{"user_id", ids.memberId},
                                        {"is_admin", 1},
                                        {"call", 1},
                                        {"password", panelCodeFor("1234", ids.memberMobile)}}})},
            {"contacts",
             Json::array(
                 {Json{{"id", 5}, {"call", 1}, {"mobile", "09350000000"}, {"name", "Guard"}}})}};
    case ItemTypes::pixel:
        return {{"type", "rgb"},
                {"devices", pixelRows},
                {"start_sensor_id", idOf(ItemTypes::pirSensor)},
                {"end_sensor_id", idOf(ItemTypes::input)},
                {"color_sequence", "grb"}};
    case ItemTypes::stair:
        // The two sensors are of different kinds and so have different ids, which lets a test tell
        // start from end.
        return {{"type", "single"},
                {"start_sensor_id", idOf(ItemTypes::pirSensor)},
                {"end_sensor_id", idOf(ItemTypes::rangeMeter)},
                {"start_on", 1},
                {"stair_count", 12},
                {"devices", pixelRows}};
    case ItemTypes::thermostat:
        return {{"type", "AM2301"}, {"has_temp", 1}, {"has_humidity", 1}};
    case ItemTypes::thermostatPanel:
        return {{"items", Json::array({Json{{"id", 1}, {"name", "Hall"}}})}};
    case ItemTypes::thControl:
        return {{"type", "both"}, {"is_humidity", 0}};
    case ItemTypes::luxMeter:
        return {{"type", "BH1750"}};
    case ItemTypes::levelMeter:
        return {{"first_input", 1}, {"sensors", Json::array({Json{{"percent", 25}}})}};
    case ItemTypes::musicPlayer:
        return {{"spk1_volume", 80}, {"spk1_region_id", ids.regionId}, {"input1_title", "TV"}};
    case ItemTypes::gsmModule:
        return {{"mobile", "09120000002"}};
    case ItemTypes::airConditioner:
        return {{"min_speed", 1}};
    case ItemTypes::co2Sensor:
        return {{"interval", 60}};
    default:
        // This becomes a JSON null, so the records of these kinds still have an "options" key,
        // with no value in it.
        return nullptr;
    }
}

Json itemRecordsOfEveryKind(const ItemFixtureIds& ids) {
    Json records = Json::array();
    // Walking by index relies on the ItemTypes values running from 0 to itemTypesCount - 1 without
    // gaps.
    for (std::size_t index = 0; index < itemTypesCount; ++index) {
        const auto kind = static_cast<ItemTypes>(index);
        // With the default ids, index 4 gives id 1004, item_type_id 5 and "on" 5. The items share
        // one device, so "on" differs for each of them, and it is never 0.
        records.push_back(Json{{"id", itemIdOf(kind, ids)},
                               {"item_type_id", ids.firstItemTypeId + std::int64_t(index)},
                               {"building_id", ids.buildingId},
                               {"region_id", ids.regionId},
                               {"device_id", ids.deviceId},
                               {"on", std::int64_t(index) + 1},
                               {"name", itemTypesName(kind) + " item"},
                               {"options", validOptionsFor(kind, ids)}});
    }
    return records;
}

Json itemTypeRecords(const ItemFixtureIds& ids) {
    Json records = Json::array();
    // The id matches the item_type_id of the item record with the same index: by default index 4
    // gives id 5, "dt" 4 and "ot" 104.
    for (std::size_t index = 0; index < itemTypesCount; ++index)
        records.push_back(Json{{"id", ids.firstItemTypeId + std::int64_t(index)},
                               {"name", itemTypesName(static_cast<ItemTypes>(index))},
                               {"persian_name", ""},
                               {"dt", std::int64_t(index)},
                               {"ot", 100 + std::int64_t(index)},
                               {"log", 1}});
    return records;
}

} // namespace halvoro::test
