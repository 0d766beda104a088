/*
 * Checks how cameras, their links to regions and shared items are read from JSON and written back,
 * and how a camera finds its related records. A camera holds ids, not objects: its region links
 * are looked up in the Building passed in, and its type in the catalogue of the account signed in
 * to its context. The tests mark which bad values are tolerated, which fail the read and which
 * fail at the later lookup.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"
#include "testkit/RecordSession.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(CameraTest, AddressIsParsedOrLeftAbsent) {
    struct Case {
        Json ip;
        QString expected;
    };
    // Numeric IPv4 and IPv6 addresses are kept; a host name, an empty text, null or a number
    // leaves the address null without failing the read.
    for (const Case& c : {Case{"192.0.2.7", "192.0.2.7"}, Case{"2001:db8::1", "2001:db8::1"},
                          Case{"", ""}, Case{"camera.local", ""}, Case{nullptr, ""}, Case{5, ""}}) {
        const auto camera = Camera::fromJson(Json{{"id", 1}, {"ip", c.ip}});
        EXPECT_EQ(camera->ip.isNull() ? QString() : camera->ip.toString(), c.expected)
            << c.ip.dump();
    }
    const auto camera = Camera::fromJson(Json{{"id", 1}, {"ip", "nonsense"}});
    // The unreadable text is not kept, so a camera read and written again loses it.
    EXPECT_EQ(camera->toJson()["ip"], "");
    EXPECT_EQ(test::keysOf(camera->toJson()),
              (std::vector<std::string>{"id", "name", "camera_type_id", "building_id", "username",
                                        "password", "ip", "port"}));
    // Unlike the address, the port is strict: a number given as text fails the whole record.
    EXPECT_THROW(Camera::fromJson(Json{{"port", "554"}}), json::JsonReadError);
}

TEST(CameraTest, RegionsAreTheLinksToAllowedRegions) {
    Building building("b", 1);
    for (auto [id, allowed] : {std::pair{11, true}, {12, false}}) {
        auto region = std::make_shared<Region>();
        region->id = id;
        region->allowed = allowed;
        building.regions.push_back(region);
    }
    // Each tuple is link id, camera id and region id. For camera 5, link 1 drops out because
    // region 12 is not allowed and link 2 because it belongs to camera 6, which leaves link 3.
    for (auto [id, camera, region] : {std::tuple{1, 5, 12}, {2, 6, 11}, {3, 5, 11}}) {
        auto link = std::make_shared<CameraRegion>();
        link->id = id;
        link->cameraId = camera;
        link->regionId = region;
        building.cameraRegions.push_back(link);
    }
    Camera camera;
    camera.id = 5;
    const auto& links = camera.getCameraRegions(building);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->id, 3);

    Camera hidden;
    hidden.id = 6;
    // This is region 11, the target of camera 6's single link, so that camera is left with none.
    building.regions[0]->allowed = false;
    EXPECT_TRUE(hidden.getCameraRegions(building).empty());

    // Region 99 is not in the building. Such a link makes the lookup throw, while a link to a
    // region that is merely not allowed is skipped.
    auto orphan = std::make_shared<CameraRegion>();
    orphan->cameraId = 9;
    orphan->regionId = 99;
    building.cameraRegions.push_back(orphan);
    Camera broken;
    broken.id = 9;
    EXPECT_THROW(broken.getCameraRegions(building), std::runtime_error);
}

TEST(CameraTest, TypeComesFromTheSignedInCatalogue) {
    auto account = std::make_shared<User>();
    auto type = std::make_shared<CameraType>();
    type->id = 4;
    type->type = "NVR";
    account->cameraTypes.push_back(type);
    test::RecordSession session;
    // The camera reaches the catalogue through the session's context, so an account has to be
    // signed in before its type is asked for.
    session.signIn(account);
    Camera camera;
    camera.context = &session.context;
    camera.cameraTypeId = 4;
    EXPECT_TRUE(camera.getCameraType().isNVR());
    // No type 5 is in the catalogue, yet the answer stays NVR: after the first lookup a changed
    // cameraTypeId has no effect on this object. The failing case below therefore needs a fresh
    // camera.
    camera.cameraTypeId = 5;
    EXPECT_TRUE(camera.getCameraType().isNVR()) << "looked up once and remembered";
    Camera unknown;
    unknown.context = &session.context;
    unknown.cameraTypeId = 5;
    EXPECT_THROW(unknown.getCameraType(), std::runtime_error);
}

TEST(CameraRegionTest, IdIsRequiredOthersDefault) {
    const auto link = CameraRegion::fromJson(Json{{"id", 2}});
    // Compared as text, so the order of the keys counts as well as the defaults.
    EXPECT_EQ(link->toJson().dump(),
              R"({"id":2,"camera_id":0,"region_id":0,"cam_param_1":"","cam_param_2":""})");
    EXPECT_THROW(CameraRegion::fromJson(Json::object()), json::JsonReadError);
}

TEST(SharedItemTest, EmptyRecordAndKeyOrder) {
    const auto shared = SharedItem::fromJson(Json::object());
    EXPECT_EQ(
        shared->toJson().dump(),
        R"({"id":0,"dest_region_id":0,"item_id":0,"building_id":0,"item_type_id":0,"device_id":0,"item_on":0,"src_building_name":"","name":""})");
    // A missing number becomes 0, but one given as text is refused even when it holds digits.
    EXPECT_THROW(SharedItem::fromJson(Json{{"item_on", "2"}}), json::JsonReadError);
}

} // namespace
} // namespace halvoro
