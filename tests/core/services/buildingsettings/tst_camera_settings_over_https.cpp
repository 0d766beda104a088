// A building's recording devices and their links to regions against the local API server over
// HTTPS: each request's parameters in order, the server's list taking the place of the
// building's only on "ok", and the camera right checked by the service itself.
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/catalogue/CameraType.h"
#include "core/services/buildingsettings/SettingsOverHttps.h"

namespace halvoro {
namespace {

using CameraOutcome = BuildingSettingsService::Outcome;
using CameraPairs = test::SettingsOverHttps::Pairs;
// The building id used both to pick the Villa in the fixture and, as "10", in the expected
// queries.
constexpr std::int64_t kCameraVilla = test::SettingsOverHttps::kVilla;

// The demo account with one recorder in the Villa, linked to its hall.
void cameraAccounts(Json& fixture) {
    // The references point into the fixture itself, so the assignments below change the accounts
    // the server is given.
    Json& user = fixture["accounts"][0]["user"];
    // Id 3 has to match the recorder's camera_type_id below and the form's typeId in the tests,
    // because a device finds its type's name through it.
    user["cameraTypes"] = Json::array({{{"id", 3},
                                        {"name", "Hik NVR"},
                                        {"type", "NVR"},
                                        {"title_param_1", "Channel"},
                                        {"title_param_2", "Stream"}}});
    // Only the Villa gets a recorder and a link; other buildings of the account stay as the demo
    // data has them.
    for (Json& building : user["buildings"]) {
        if (building["id"] != kCameraVilla) continue;
        building["cameras"] = Json::array({{{"id", 5},
                                            {"name", "Gate"},
                                            {"camera_type_id", 3},
                                            {"building_id", kCameraVilla},
                                            {"username", "admin"},
                                            {"password", "s3cret"},
                                            {"ip", "192.168.1.10"},
                                            {"port", 8000}}});
        // Link 7 joins recorder 5 to region 11. The tests count on these ids: the server numbers
        // the next device 6 and the next link 8.
        building["cameraRegions"] = Json::array({{{"id", 7},
                                                  {"camera_id", 5},
                                                  {"region_id", 11},
                                                  {"cam_param_1", "1"},
                                                  {"cam_param_2", "main"}}});
    }
}

struct CamerasSignedIn : test::SettingsOverHttps {
    CamerasSignedIn() : SettingsOverHttps(cameraAccounts) {}
    // Ids come in the order of the building's list, so a comparison also checks the order and the
    // number of devices.
    std::vector<std::int64_t> cameraIds() {
        std::vector<std::int64_t> ids;
        for (const auto& camera : villa().cameras)
            ids.push_back(camera->id);
        return ids;
    }
    // Asks the device for its links instead of reading the building's cameraRegions, so links the
    // device still remembered from before a change would show up here.
    std::vector<std::int64_t> linkIds(Camera& camera) {
        std::vector<std::int64_t> ids;
        for (const auto& link : camera.getCameraRegions(villa()))
            ids.push_back(link->id);
        return ids;
    }
};

} // namespace

// One session runs four requests in a row, add, link, unlink and remove, and each step starts from
// the lists the step before left behind.
TEST(CameraSettings, EachRequestSendsItsParametersInOrderAndTakesTheServersList) {
    CamerasSignedIn s;
    Building& villa = s.villa();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(s.cameraIds(), (std::vector<std::int64_t>{5}));
    // Used only before the first request. An accepted request puts the server's list in place of
    // the building's, so later steps take their devices from villa.cameras again.
    Camera& gate = *villa.cameras.front();
    ASSERT_EQ(s.linkIds(gate), (std::vector<std::int64_t>{7}));

    // The port goes as typed.
    const BuildingSettingsService::CameraForm form{.typeId = 3,
                                                   .name = "Yard",
                                                   .ip = "10.0.0.1",
                                                   .port = "0554",
                                                   .username = "viewer",
                                                   .password = "p@ss-1"};
    EXPECT_EQ(s.run([&](auto done) { s.service().addCamera(villa, form, done); }),
              CameraOutcome::accepted);
    // The comparison covers order as well as values. The port is kept as text, so "0554" does not
    // lose its leading zero on the way.
    EXPECT_EQ(s.lastQuery("/api/building/cameras/store"), (CameraPairs{{"camera_type_id", "3"},
                                                                       {"building_id", "10"},
                                                                       {"name", "Yard"},
                                                                       {"ip", "10.0.0.1"},
                                                                       {"port", "0554"},
                                                                       {"username", "viewer"},
                                                                       {"password", "p@ss-1"}}));
    // The server gave the new device id 6 and put it last, which is why back() below is the new
    // one.
    ASSERT_EQ(s.cameraIds(), (std::vector<std::int64_t>{5, 6}));
    Camera& yard = *villa.cameras.back();
    EXPECT_EQ(yard.getCameraType().name, "Hik NVR") << "a new device finds the catalogue";

    // Parameters never typed go without a value.
    EXPECT_EQ(s.run([&](auto done) {
        // Both parameter names are still sent, each with an empty value, rather than being left
        // out of the request.
        s.service().addCameraToRegion(villa, yard, 12, std::nullopt, std::nullopt, done);
    }),
              CameraOutcome::accepted);
    EXPECT_EQ(
        s.lastQuery("/api/building/cameras/addCameraToRegion"),
        (CameraPairs{
            {"camera_id", "6"}, {"region_id", "12"}, {"cam_param_1", ""}, {"cam_param_2", ""}}));
    EXPECT_EQ(s.linkIds(yard), (std::vector<std::int64_t>{8})) << "the cached links are redone";

    // The link is named by its own id 7, not by the device or region it joins.
    EXPECT_EQ(s.run([&](auto done) { s.service().removeCameraFromRegion(villa, 7, done); }),
              CameraOutcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/cameras/removeCameraFromRegion"),
              (CameraPairs{{"id", "7"}}));
    // The first device is recorder 5, whose only link was 7, so nothing may be left for it.
    EXPECT_TRUE(s.linkIds(*villa.cameras.front()).empty());

    // Device 6 still has link 8. The building began with link 7, gained 8 and lost 7, so the one
    // link counted at the end belongs to the device removed here.
    EXPECT_EQ(s.run([&](auto done) { s.service().removeCamera(villa, 6, done); }),
              CameraOutcome::accepted);
    EXPECT_EQ(s.lastQuery("/api/building/cameras/removeCamera"), (CameraPairs{{"id", "6"}}));
    EXPECT_EQ(s.cameraIds(), (std::vector<std::int64_t>{5}));
    // The links stay until the next synchronisation; their device is gone.
    EXPECT_EQ(villa.cameraRegions.size(), 1u);
}

// Each failure is tried on both removals, whose targets exist: a request that wrongly got through
// would shorten a list and be noticed.
TEST(CameraSettings, AnythingButOkLeavesTheListsAsTheyWere) {
    CamerasSignedIn s;
    Building& villa = s.villa();
    // An "ok" without the list counts as no answer, because there is nothing to put in place of
    // the building's own list. Only a clear "error" message is a refusal.
    const struct {
        const char* name;
        Json fault;
        CameraOutcome outcome;
    } cases[] = {
        {"server says no",
         {{"status", 200}, {"body", R"({"msg":"error"})"}},
         CameraOutcome::refused},
        {"ok without the list",
         {{"status", 200}, {"body", R"({"msg":"ok"})"}},
         CameraOutcome::noAnswer},
        {"not JSON", {{"malformed", true}}, CameraOutcome::noAnswer},
        {"no answer", {{"drop", true}}, CameraOutcome::noAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both paths get their fault before either request runs, since the two removals below
        // follow each other without a new setup.
        for (const char* path : {"/api/building/cameras/removeCamera",
                                 "/api/building/cameras/removeCameraFromRegion"}) {
            Json fault = c.fault;
            fault["path"] = path;
            // The fault has to outlast one request: the client tries a dropped connection again,
            // and a second try that got through would really remove the device.
            fault["times"] = -1;
            s.api.setFault(fault);
        }
        EXPECT_EQ(s.run([&](auto done) { s.service().removeCamera(villa, 5, done); }), c.outcome);
        EXPECT_EQ(s.run([&](auto done) { s.service().removeCameraFromRegion(villa, 7, done); }),
                  c.outcome);
        EXPECT_EQ(s.cameraIds(), (std::vector<std::int64_t>{5}));
        EXPECT_EQ(villa.cameraRegions.size(), 1u);
        // Without this the faults of one case would still be in force during the next.
        s.api.clearFaults();
    }
}

// A user without the building's camera right is refused by the service itself: nothing reaches
// the server.
TEST(CameraSettings, OnlyAUserWithTheCameraRightChangesTheDevices) {
    // The account has the camera right only as administrator, so clearing isAdmin is enough to
    // make the service refuse all four calls.
    CamerasSignedIn s;
    Building& villa = s.villa();
    villa.isAdmin = false;
    Camera& gate = *villa.cameras.front();
    // The ids are those of the existing device and link, and the form holds little more than a
    // type: the refusal has to come from the missing right, not from the arguments.
    const std::function<void(BuildingSettingsService::Done)> calls[] = {
        [&](auto done) { s.service().addCamera(villa, {.typeId = 3}, done); },
        [&](auto done) { s.service().removeCamera(villa, 5, done); },
        [&](auto done) { s.service().addCameraToRegion(villa, gate, 11, "1", "2", done); },
        [&](auto done) { s.service().removeCameraFromRegion(villa, 7, done); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(s.run(call), CameraOutcome::notAllowed);
    // Lets work already queued run first, so a request sent late would still be seen by the loop
    // below.
    test::runPending();
    // Looks only for camera paths, so other requests the session makes by itself do not fail the
    // test.
    for (const Json& request : s.api.requests()) {
        EXPECT_FALSE(request.value("path", "").starts_with("/api/building/cameras/"))
            << request.dump();
    }
    EXPECT_EQ(s.cameraIds(), (std::vector<std::int64_t>{5}));
}

} // namespace halvoro
