/*
 * Checks how the catalogue records (item types, versions, variants, touch keys, camera types and
 * employees) are read and written. Most cases take a complete record, change or remove one key and
 * see whether the read falls back to a default or throws JsonReadError. The writers are then held
 * to the key order and values of their input. Missing, null and wrongly typed are separate cases
 * here, because the records do not treat them alike.
 */
#include "core/model/catalogue/CameraType.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/catalogue/TouchKeyType.h"
#include "core/model/catalogue/Version.h"
#include "core/model/catalogue/VersionDefault.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvoro {
namespace {

// Leaves out the version number, the communication mode and the product id, so reading it as it
// stands shows their defaults.
const Json kVersion = parseJson(R"({"id": 1, "persian_name": "پل", "type_name": "HBR"})");

// Takes the record by value, so the shared constants it is called with are never changed.
Json with(Json record, const std::string& key, Json value) {
    record[key] = std::move(value);
    return record;
}

TEST(VersionTest, FirmwareNumberAndCommunicationMode) {
    struct Case {
        Json version;
        double expected;
    };
    // A firmware number given as text is not parsed: "2.5" gives -1.0, the same as null or a
    // missing key.
    for (const Case& c : {Case{3, 3.0}, Case{2.5, 2.5}, Case{"2.5", -1.0}, Case{nullptr, -1.0}})
        EXPECT_EQ(Version::fromJson(with(kVersion, "version", c.version))->version, c.expected)
            << c.version.dump();
    EXPECT_EQ(Version::fromJson(kVersion)->version, -1.0);

    EXPECT_EQ(Version::fromJson(kVersion)->communicationMode, VersionCommunicationMode::both);
    EXPECT_EQ(Version::fromJson(with(kVersion, "communication_mode", nullptr))->communicationMode,
              VersionCommunicationMode::both);
    EXPECT_TRUE(Version::fromJson(with(kVersion, "communication_mode", "ip"))->speaksIp());
    EXPECT_EQ(Version::fromJson(with(kVersion, "communication_mode", "modbus"))->communicationMode,
              VersionCommunicationMode::modbus);
    // A missing or null mode means both, but an unknown name fails the record, so a new mode has
    // to be added to the reader before records may use it.
    EXPECT_THROW(Version::fromJson(with(kVersion, "communication_mode", "serial")),
                 json::JsonReadError);
}

TEST(VersionTest, ImageLinkEndsWithTheProductId) {
    // Without a product id the link ends in 0. The second case has a trailing slash on the base
    // address, which must not lead to a double slash.
    EXPECT_EQ(Version::fromJson(kVersion)->getImage("https://maker.example"),
              "https://maker.example/api/products/displayImage/0");
    EXPECT_EQ(
        Version::fromJson(with(kVersion, "product_id", 12))->getImage("https://maker.example/"),
        "https://maker.example/api/products/displayImage/12");
}

TEST(CatalogueTest, RequiredKeysFailTheRecord) {
    using Reader = std::function<void(const Json&)>;
    // The lambdas give the different fromJson functions one signature and drop their results, so a
    // single table can drive them all.
    const Reader itemType = [](const Json& j) { ItemType::fromJson(j); };
    const Reader version = [](const Json& j) { Version::fromJson(j); };
    const Reader touchKey = [](const Json& j) { TouchKeyType::fromJson(j); };
    const Reader cameraType = [](const Json& j) { CameraType::fromJson(j); };
    const Reader variant = [](const Json& j) { VersionDefault::fromJson(j); };
    const Json fullItemType = parseJson(
        R"({"id": 2, "name": "swLight", "persian_name": "کلید", "dt": 1, "ot": 2, "log": 1})");
    Json fullTouchKey = parseJson(R"({"id": 1, "touch_key_group_id": 2, "name": "Four"})");
    // Fills key_1 to key_8, the full set, so that the case which erases key_8 fails for that one
    // key.
    for (int k = 1; k <= 8; ++k)
        fullTouchKey["key_" + std::to_string(k)] = k;

    struct Case {
        const char* what;
        Reader read;
        Json record;
        bool fails;
    };
    // Null is judged per record: it fails "dt" of an item type, while a variant accepts it for its
    // version id and title. Text in place of a number fails even when it holds digits, and a
    // number in place of a variant's title fails too. A camera type needs nothing but its id.
    const std::vector<Case> cases = {
        {"item type complete", itemType, fullItemType, false},
        {"item type without log", itemType,
         [&] {
             Json j = fullItemType;
             j.erase("log");
             return j;
         }(),
         true},
        {"item type with null dt", itemType, with(fullItemType, "dt", nullptr), true},
        {"item type with text id", itemType, with(fullItemType, "id", "2"), true},
        {"version without type name", version,
         [] {
             Json j = kVersion;
             j.erase("type_name");
             return j;
         }(),
         true},
        {"version with text subset", version, with(kVersion, "subset_device", "1"), true},
        {"touch key complete", touchKey, fullTouchKey, false},
        {"touch key without key_8", touchKey,
         [&] {
             Json j = fullTouchKey;
             j.erase("key_8");
             return j;
         }(),
         true},
        {"camera type with id only", cameraType, Json{{"id", 3}}, false},
        {"camera type without id", cameraType, Json{{"name", "x"}}, true},
        {"variant with nulls", variant,
         parseJson(R"({"id": 5, "version_id": null, "title": null})"), false},
        {"variant with text version", variant, parseJson(R"({"id": 5, "version": "1"})"), true},
        {"variant with numeric title", variant, parseJson(R"({"id": 5, "title": 4})"), true},
    };
    for (const Case& c : cases) {
        if (c.fails)
            EXPECT_THROW(c.read(c.record), json::JsonReadError) << c.what;
        else
            EXPECT_NO_THROW(c.read(c.record)) << c.what;
    }
}

TEST(CatalogueTest, WritersKeepKeyOrderAndValues) {
    const Json variant = parseJson(
        R"({"id":5,"version_id":1,"version":null,"disable":0,"title":null,"device_code":3,"description":null})");
    // The nulls of a variant have to come back as nulls, not as 0 or an empty text.
    EXPECT_EQ(VersionDefault::fromJson(variant)->toJson(), variant);
    const Json version = parseJson(
        R"({"id":1,"persian_name":"پل","type_name":"HBR","version":2.5,"subset_device":1,"product_id":12,"is_device":1,"communication_mode":"modbus"})");
    // Comparing the dumps makes key order part of the check. The input lists its keys in the order
    // the writer uses, so a reordered writer fails here.
    EXPECT_EQ(Version::fromJson(version)->toJson().dump(), version.dump());
    const Json camera = parseJson(
        R"({"id":1,"name":"n","type":"DVR","url_pattern_sd":"a","url_pattern_hd":"b","title_param_1":"c","title_param_2":"d"})");
    EXPECT_EQ(CameraType::fromJson(camera)->toJson().dump(), camera.dump());
    // A touch key that was never filled still writes all of its keys, the eight numbered ones
    // included.
    EXPECT_EQ(test::keysOf(TouchKeyType().toJson()),
              (std::vector<std::string>{"id", "touch_key_group_id", "name", "key_1", "key_2",
                                        "key_3", "key_4", "key_5", "key_6", "key_7", "key_8"}));
}

TEST(CatalogueTest, EmployeeActiveOnlyForTheIntegerOne) {
    struct Case {
        Json active;
        bool expected;
    };
    // The number 1 makes an employee active; true and the text "1" do not, though they look alike.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{true, false}, Case{"1", false},
                          Case{nullptr, false}}) {
        const auto employee = Employee::fromJson(Json{{"building_id", 4}, {"active", c.active}});
        EXPECT_EQ(employee->active, c.expected) << c.active.dump();
        // Writing gives 1 or 0, not the value that was read: a record with true comes back as 0.
        EXPECT_EQ(employee->toJson()["active"], c.expected ? 1 : 0);
    }
}

TEST(CatalogueTest, RecorderKindsAreCaseSensitive) {
    CameraType type;
    type.type = "NVR";
    EXPECT_TRUE(type.isNVR());
    // The kind is compared exactly as stored, so a lower-case name is no recorder of either sort.
    type.type = "nvr";
    EXPECT_FALSE(type.isNVR());
    EXPECT_FALSE(type.isDVR());
}

} // namespace
} // namespace halvoro
