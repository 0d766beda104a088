// The building's location on its main board and on the server, and its recording devices.
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/item/AccessTypes.h"
#include "core/protocol/system/COMM_SYS_SET_LOCATION.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/BuildingEditService.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/JsonRead.h"

#include <cmath>

namespace halvoro {
namespace {

using PlaceOutcome = BuildingSettingsService::Outcome;

// Callers may pass no callback, and calling an empty std::function would throw.
void placeReport(const BuildingSettingsService::Done& done, PlaceOutcome outcome) {
    if (done) done(outcome);
}

// A body that is missing or is not a JSON object counts as no answer; an object whose message is
// anything but exactly "ok" is a refusal, so "OK" is refused here.
PlaceOutcome placeOutcomeOf(const std::optional<QByteArray>& body) {
    if (!answerJson(body).is_object()) return PlaceOutcome::noAnswer;
    return answerMsg(body) == "ok" ? PlaceOutcome::accepted : PlaceOutcome::refused;
}

// The board's location in a clock reply; none unless "valid" is 1 and both degrees are numbers.
std::optional<GeoPoint> placeBoardLocationOf(const Json& reply) {
    const Json* location = reply.is_object() ? json::find(reply, "location") : nullptr;
    if (!location || !location->is_object()) return std::nullopt;
    const Json* valid = json::find(*location, "valid");
    const Json* lat = json::find(*location, "lat");
    const Json* lng = json::find(*location, "lng");
    // Compared as a number, so 1 and 1.0 both pass, while a JSON true does not, being no number.
    if (!valid || !valid->is_number() || valid->get<double>() != 1) return std::nullopt;
    // Whole degrees are taken as well as fractions: lat 52 with lng 13.4 gives the point (52.0,
    // 13.4). No range is checked here.
    if (!lat || !lat->is_number() || !lng || !lng->is_number()) return std::nullopt;
    return GeoPoint{lat->get<double>(), lng->get<double>()};
}

// The records of the reply's list `key`; none when it is not a list that reads whole.
template <typename Record>
std::optional<std::vector<std::shared_ptr<Record>>> placeRecordsOf(const Json& reply,
                                                                   const char* key) {
    // `reply` must already be known to be an object; sendCameraRequest asks only after an accepted
    // outcome, which requires one.
    const Json* list = json::find(reply, key);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<std::shared_ptr<Record>> records;
    // The list is taken whole or not at all: if the second of three records throws, the first is
    // dropped too, and the caller keeps its old list instead of a partial one.
    try {
        for (const Json& each : *list)
            records.push_back(Record::fromJson(each));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return records;
}

} // namespace

// Listens to the same clock replies as watchBoardTime, since the location travels in them. Replies
// without a usable location are passed over in silence, and the listening ends when `context` is
// destroyed.
void BuildingSettingsService::watchBoardLocation(QObject* context,
                                                 std::function<void(GeoPoint)> onLocation) const {
    connect(&parts_.boardReplies, &AuthenticationManagement::boardTimeAnswered, context,
            [onLocation = std::move(onLocation)](const Json& reply) {
                if (const auto point = placeBoardLocationOf(reply)) onLocation(*point);
            });
}

// First of two steps: the point goes to the board, and boardLocationAnswered carries on once the
// board confirms. Accepted means only that the command was handed to the router. When this returns
// a refusal, neither callback is kept or run, so the caller must read the return value.
BuildingSettingsService::Outcome
BuildingSettingsService::setBoardLocation(Building& building, GeoPoint point, QObject* context,
                                          std::function<void()> stored, Done done) {
    if (!building.isAdmin) return Outcome::notAllowed;
    KnxDevice* board = building.getDevice();
    if (!board) return Outcome::noAnswer;
    // Put in place before the command is sent, so that a prompt confirmation finds it. There is
    // room for one waiting change: a later call takes the place of an earlier one.
    pendingLocation_ = PendingLocation{building.weak_from_this(), point, context, std::move(stored),
                                       std::move(done)};
    parts_.router.send(COMM_SYS_SET_LOCATION(point.latitude, point.longitude), board);
    return Outcome::accepted;
}

void BuildingSettingsService::boardLocationAnswered(const Json& reply) {
    if (!pendingLocation_) return;
    const Json* r = reply.is_object() ? json::find(reply, "r") : nullptr;
    // Only an integer "r" of 0 confirms. With any other reply the change goes on waiting.
    if (!r || !r->is_number_integer() || r->get<int>() != 0) return;
    // Moved out and cleared before any callback runs, so `stored` may start a new location change
    // without this method wiping it afterwards.
    PendingLocation pending = std::move(*pendingLocation_);
    pendingLocation_.reset();
    const auto building = pending.building.lock();
    // A confirmation that finds its screen closed changes nothing.
    if (!building || !pending.context) return;
    // The building takes the point on the board's word, before the server is asked; a refusal by
    // the server does not undo it. So `stored` follows the board's confirmation and `done` the
    // server's answer.
    building->location = pending.point;
    building->locationValid = true;
    if (pending.stored) pending.stored();
    // The screen may close while the server works, so it is checked again when the answer comes,
    // and `done` is dropped if it has gone.
    QPointer<QObject> context = pending.context;
    parts_.server.call(Urls::editBuilding,
                       {{"lat", BuildingEditService::fractionText(pending.point.latitude)},
                        {"lng", BuildingEditService::fractionText(pending.point.longitude)},
                        {"building_id", std::to_string(building->id)}},
                       true,
                       [context, done = std::move(pending.done)](std::optional<QByteArray> body) {
                           if (context) placeReport(done, placeOutcomeOf(body));
                       });
}

// The new camera is not built from the form: on success the building takes the complete "cameras"
// list of the reply, with whatever ids the server gave.
void BuildingSettingsService::addCamera(Building& building, const CameraForm& form,
                                        Done done) const {
    sendCameraRequest(building, Urls::addCamera,
                      {{"camera_type_id", std::to_string(form.typeId)},
                       {"building_id", std::to_string(building.id)},
                       {"name", form.name},
                       {"ip", form.ip},
                       {"port", form.port},
                       {"username", form.username},
                       {"password", form.password}},
                      false, std::move(done));
}

// The camera is not erased by hand; it goes when the list in the reply replaces the held one.
void BuildingSettingsService::removeCamera(Building& building, std::int64_t cameraId,
                                           Done done) const {
    sendCameraRequest(building, Urls::removeCamera, {{"id", std::to_string(cameraId)}}, false,
                      std::move(done));
}

// Parameters that were not given are still sent, as empty texts, so the query has the same four
// keys in every case.
void BuildingSettingsService::addCameraToRegion(Building& building, const Camera& camera,
                                                std::int64_t regionId,
                                                const std::optional<std::string>& param1,
                                                const std::optional<std::string>& param2,
                                                Done done) const {
    sendCameraRequest(building, Urls::addCameraToRegion,
                      {{"camera_id", std::to_string(camera.id)},
                       {"region_id", std::to_string(regionId)},
                       {"cam_param_1", param1.value_or(std::string())},
                       {"cam_param_2", param2.value_or(std::string())}},
                      true, std::move(done));
}

// Takes the id of the link between camera and region, not the camera's own id.
void BuildingSettingsService::removeCameraFromRegion(Building& building, std::int64_t linkId,
                                                     Done done) const {
    sendCameraRequest(building, Urls::removeCameraFromRegion, {{"id", std::to_string(linkId)}},
                      true, std::move(done));
}

// Common path of the four camera requests: checks access, calls the server, then swaps in the list
// the reply carries. `links` tells which list to expect, "cameraRegions" when true and "cameras"
// when false.
void BuildingSettingsService::sendCameraRequest(Building& building, Urls endpoint,
                                                ServerGateway::Query query, bool links,
                                                Done done) const {
    if (!building.checkAccess(AccessTypes::Camera)) return placeReport(done, Outcome::notAllowed);
    // The building may be closed before the reply comes. An accepted answer is then still reported
    // as accepted, with nothing stored.
    std::weak_ptr<Building> weak = building.weak_from_this();
    // Taken as a reference of its own so that the callback does not capture the service; the flows
    // must outlive the request.
    AuthFlows& flows = parts_.flows;
    parts_.server.call(
        endpoint, query, true,
        [weak, links, &flows, done = std::move(done)](std::optional<QByteArray> body) {
            PlaceOutcome outcome = placeOutcomeOf(body);
            const auto held = weak.lock();
            if (outcome == PlaceOutcome::accepted && held) {
                const Json reply = answerJson(body);
                bool replaced = false;
                if (links) {
                    if (auto read = placeRecordsOf<CameraRegion>(reply, "cameraRegions")) {
                        held->cameraRegions = std::move(*read);
                        replaced = true;
                    }
                } else if (auto read = placeRecordsOf<Camera>(reply, "cameras")) {
                    held->cameras = std::move(*read);
                    replaced = true;
                }
                if (replaced) {
                    // The records are new objects, so the building is attached again. The cameras
                    // then forget their regions even if only the links were replaced, and saving
                    // comes last so that it follows all these changes.
                    held->attach(held->context);
                    for (const auto& camera : held->cameras)
                        if (camera) camera->forgetCameraRegions();
                    flows.save();
                } else {
                    // An "ok" without the list it promises changes nothing.
                    outcome = PlaceOutcome::noAnswer;
                }
            }
            placeReport(done, outcome);
        });
}

} // namespace halvoro
