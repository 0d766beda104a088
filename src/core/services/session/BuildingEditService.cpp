/*
 * Carries a building administrator's edits to the server and changes the local records once it
 * answers "ok". Renames and moves go through `sendEdit`; creating or removing a region and editing
 * a stair light call the server themselves, since their outcome is more than accepted or refused.
 * Both ways wrap the reader in `guarded`, which adds a refusal path to `whileSignedIn`, so a
 * dropped answer still reaches the callback. The record changes first, then the session is saved,
 * then the callback runs. A null record ends the call before any request, and the callback does
 * not run.
 */
#include "core/services/session/BuildingEditService.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/stair/StairConfig.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace halvoro {
namespace {

// The answer `read` takes while the service lives and the account that asked is still the
// signed-in one; otherwise `refuse` runs, so that the caller always hears back.
template <typename Read>
ServerGateway::Answer guarded(BuildingEditService::Parts& parts,
                              const std::shared_ptr<BuildingEditService*>& self, Read read,
                              std::function<void()> refuse) {
    // Shared between the two lambdas below: the inner one raises it when the answer is let
    // through, the outer one reads it. It lives on the heap because `guarded` has long returned
    // when the answer arrives.
    auto settled = std::make_shared<bool>(false);
    auto inner = whileSignedIn(self, parts.auth,
                               [read = std::move(read), settled](BuildingEditService&, User&,
                                                                 std::optional<QByteArray> body) {
                                   *settled = true;
                                   read(std::move(body));
                               });
    return [inner = std::move(inner), refuse = std::move(refuse),
            settled](std::optional<QByteArray> body) {
        // Must come before the check: the flag says something only once `inner` has returned.
        // Tested earlier it would still be false, and an accepted answer would also be reported as
        // refused.
        inner(std::move(body));
        if (!*settled && refuse) refuse();
    };
}

// Sends one edit; `apply` changes the record once the server said "ok".
template <typename Apply>
void sendEdit(BuildingEditService::Parts& parts, const std::shared_ptr<BuildingEditService*>& self,
              Urls endpoint, const ServerGateway::Query& query, Apply apply,
              BuildingEditService::Done done) {
    // Both lambdas hold their own copy of `done`, and one answer runs just one of them, so the
    // caller hears a single result.
    parts.server.call(endpoint, query, true,
                      guarded(
                          parts, self,
                          [apply = std::move(apply), done](std::optional<QByteArray> body) {
                              const bool accepted = answerMsg(body) == "ok";
                              // The record changes before `done` runs, so a callback that reads it
                              // finds the new values.
                              if (accepted) apply();
                              if (done) done(accepted);
                          },
                          [done] {
                              if (done) done(false);
                          }));
}

// The "region" record of a creation's answer; null when there is none to read.
std::shared_ptr<Region> createdRegion(const std::optional<QByteArray>& body) {
    // The search runs only on an object. A reply of another shape, a missing "region" and a
    // "region" that is no object all end as null.
    const Json reply = answerJson(body);
    const Json* record = reply.is_object() ? json::find(reply, "region") : nullptr;
    if (!record || !record->is_object()) return nullptr;
    // The server has already made the region at this point, so a record that does not read is
    // logged and becomes null instead of throwing into the answer's handler. `createRegion` then
    // reports accepted without a region.
    try {
        return Region::fromJson(*record);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("created region unreadable: %1").arg(error.what()));
        return nullptr;
    }
}

} // namespace

// Does not use `sendEdit`: the light's id goes beside the endpoint, the edit travels as a body,
// and success is reported only after a second step, the synchronisation.
void BuildingEditService::editStair(const std::shared_ptr<Stair>& stair, const StairConfig& config,
                                    Done done) {
    if (!stair) return;
    // The synchronisation's callback is not wrapped in `guarded` and may run after this service
    // went. It therefore captures `auth` and not `this`; `auth` and `flows` must outlive the
    // pending answers.
    AuthFlows& flows = parts_.flows;
    Auth& auth = parts_.auth;
    const Building* building = stair->getBuilding();
    // Kept as a number because the synchronisation may replace the building this raw pointer
    // refers to. A light without a building gives 0.
    const std::int64_t buildingId = building ? building->id : 0;
    // The body and the saved options are both taken from `config` now, since it is only a
    // reference and may be gone when the answer comes.
    parts_.server.callAtWithBody(
        Urls::editStair, std::to_string(stair->id), config.requestBody(), true,
        guarded(
            parts_, self_,
            [stair, options = config.savedOptions(), done, &flows, &auth,
             buildingId](std::optional<QByteArray> body) {
                if (answerMsg(body) != "ok") {
                    if (done) done(false);
                    return;
                }
                // Set and saved before synchronising, so a synchronisation that fails does not
                // lose what the server already accepted.
                stair->options = options;
                flows.save();
                flows.synchronize({}, [done, &auth, buildingId, itemId = stair->id](bool synced) {
                    // The synchronised account replaced the records: the light must be found
                    // again in it, or the save is not heard as done.
                    const auto refreshed =
                        synced && auth.user ? auth.user->findBuilding(buildingId) : nullptr;
                    const auto light = refreshed ? refreshed->findItem(itemId) : nullptr;
                    // The id alone is not enough: an item of another kind under the same id also
                    // counts as not done.
                    if (done) done(light && light->kind() == ItemTypes::stair);
                });
            },
            [done] {
                if (done) done(false);
            }));
}

// `self_` holds this object's address, so the object must stay where it is; the deleted copy
// operations also rule out moving it.
BuildingEditService::BuildingEditService(Parts parts)
    : parts_(parts), self_(std::make_shared<BuildingEditService*>(this)) {}

BuildingEditService::~BuildingEditService() = default;

// `std::to_chars` ignores the locale, so the separator is a point everywhere, and the fixed format
// keeps exponents out: 0.25 gives "0.25", not "2.5e-1".
std::string BuildingEditService::fractionText(double value) {
    // Infinity and NaN have no decimal form; they are sent as "0.0".
    if (!std::isfinite(value)) value = 0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string out(text, written.ptr);
    // Whole values are written without a point: 1.0 comes out as "1" and leaves as "1.0".
    if (out.find('.') == std::string::npos) out += ".0";
    return out;
}

void BuildingEditService::renameFloor(const Building& building, const std::shared_ptr<Floor>& floor,
                                      const std::string& name, Done done) {
    if (!floor) return;
    // `building` is read only for its id while the query is built. The floor is captured as a
    // shared pointer, so it is still there when the answer comes, and using `this` is fine because
    // `apply` runs only while the service lives.
    sendEdit(
        parts_, self_, Urls::storeFloor,
        {{"floor_id", std::to_string(floor->id)},
         {"building_id", std::to_string(building.id)},
         {"name", name}},
        [this, floor, name] {
            floor->name = name;
            parts_.flows.save();
        },
        std::move(done));
}

void BuildingEditService::editItem(const Building& building, const std::shared_ptr<Item>& item,
                                   const std::string& name, std::int64_t regionId, bool log,
                                   Done done) {
    if (!item) return;
    sendEdit(
        parts_, self_, Urls::editItem,
        {{"id", std::to_string(item->id)},
         {"region_id", std::to_string(regionId)},
         {"building_id", std::to_string(building.id)},
         {"name", name},
         {"log", log ? "1" : "0"}},
        [this, item, name, regionId, log] {
            // Name and title take the same text, as in `ItemRenameService::renameItem`; changing
            // just one would leave the two apart.
            item->storedName = name;
            item->storedTitle = name;
            // Stored as it was sent; nothing here checks that the building has a region with this
            // id.
            item->regionId = regionId;
            item->logEnabled = log;
            parts_.flows.save();
        },
        std::move(done));
}

void BuildingEditService::storeRegion(const Building& building,
                                      const std::shared_ptr<Region>& region,
                                      const std::string& name, double x, double y, Done done) {
    if (!region) return;
    // The record takes the numbers themselves, not the text that was sent. For finite values both
    // agree, because `fractionText` writes the shortest digits that read back to the same double.
    sendEdit(
        parts_, self_, Urls::storeRegion,
        {{"id", std::to_string(region->id)},
         {"building_id", std::to_string(building.id)},
         {"name", name},
         {"x", fractionText(x)},
         {"y", fractionText(y)}},
        [this, region, name, x, y] {
            region->name = name;
            region->x = x;
            region->y = y;
            parts_.flows.save();
        },
        std::move(done));
}

// Three outcomes reach `done`: false with null when refused, true with the region when its record
// is usable, and true with null when the server said "ok" but the record cannot be used.
void BuildingEditService::createRegion(const std::shared_ptr<Building>& building,
                                       std::int64_t floorId, const std::string& name, double x,
                                       double y, Created done) {
    if (!building) return;
    AuthFlows& flows = parts_.flows;
    parts_.server.call(Urls::storeRegion,
                       {{"floor_id", std::to_string(floorId)},
                        {"building_id", std::to_string(building->id)},
                        {"name", name},
                        {"x", fractionText(x)},
                        {"y", fractionText(y)}},
                       true,
                       guarded(
                           parts_, self_,
                           [building, floorId, done, &flows](std::optional<QByteArray> body) {
                               if (answerMsg(body) != "ok") {
                                   if (done) done(false, nullptr);
                                   return;
                               }
                               // With `floorId` 7, a record naming floor 8 is dropped here: the
                               // building's list stays as it was, nothing is saved, and `done`
                               // hears true with null.
                               std::shared_ptr<Region> region = createdRegion(body);
                               // A record of another floor, or without an id, is not the one asked
                               // for.
                               if (region && (region->id == 0 || region->floorId != floorId))
                                   region = nullptr;
                               if (region) {
                                   // Only administrators manage regions, and they see every region.
                                   region->allowed = building->isAdmin;
                                   // The region joins the list after `allowed` is set and before
                                   // the save, so the kept session holds the finished record.
                                   building->regions.push_back(region);
                                   flows.save();
                               }
                               if (done) done(true, region);
                           },
                           [done] {
                               if (done) done(false, nullptr);
                           }));
}

void BuildingEditService::destroyRegion(const std::shared_ptr<Building>& building,
                                        const std::shared_ptr<Region>& region,
                                        std::function<void(Removal)> done) {
    if (!building || !region) return;
    AuthFlows& flows = parts_.flows;
    parts_.server.call(Urls::destroyRegion, {{"id", std::to_string(region->id)}}, true,
                       guarded(
                           parts_, self_,
                           [building, region, done, &flows](std::optional<QByteArray> body) {
                               const std::string msg = answerMsg(body);
                               // Refused is the starting point, so a message other than "ok" and
                               // "exists" ends there without a branch of its own.
                               Removal result = Removal::refused;
                               if (msg == "ok") {
                                   // Compares pointers, not ids: `region` must be the very object
                                   // held in the list. If it is not there, the list stays
                                   // unchanged.
                                   std::erase(building->regions, region);
                                   flows.save();
                                   result = Removal::removed;
                               } else if (msg == "exists") {
                                   result = Removal::holdsItems;
                               }
                               if (done) done(result);
                           },
                           [done] {
                               if (done) done(Removal::refused);
                           }));
}

} // namespace halvoro
