/*
 * Reads, writes and creates a virtual remote with its rows of key groups, and finds the building
 * and item it belongs to. `remoteFields` drives reading and writing of all members but `id`, which
 * is handled apart because records may hold it as text or number. Records can also lack ids, so
 * `fillMissingIds` completes a remote after reading. The lookups go through the session's user
 * each time and keep no pointer.
 */
#include "core/model/remote/URRemote.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URIds.h"
#include "core/model/session/SessionContext.h"
#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Any JSON value in its text form: a text as it is, a number in decimal.
std::string remoteIdText(const Json& json) {
    // The number 1234567 becomes "1234567". An absent or null id gives an empty text, which
    // `fillMissingIds` takes as missing.
    const Json* value = json::find(json, "id");
    if (!value || value->is_null()) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

// Entries marked `required` make reading fail when absent, and `RemoteList` then keeps the whole
// record unread. A field added later should therefore not be required, or existing records would
// stop reading.
constexpr json::Field<URRemote> remoteFields[] = {
    json::field<&URRemote::itemId>("itemId", json::required),
    json::field<&URRemote::viewType>("viewType", json::required),
    json::field<&URRemote::typeName>("typeName", json::required),
    json::field<&URRemote::brand>("brand", json::required),
    json::field<&URRemote::brandId>("brandId", json::required),
    json::field<&URRemote::frameId>("frameId", json::required),
    json::field<&URRemote::frameName>("frameName", json::required),
    json::field<&URRemote::name>("name", json::required),
    json::field<&URRemote::regionId>("regionId", json::required),
    json::field<&URRemote::buildingId>("buildingId", json::required),
    json::field<&URRemote::freq>("freq", json::required),
    json::field<&URRemote::opt>("opt"),
    json::field<&URRemote::version>("version", json::required),
    json::field<&URRemote::learn>("learn", json::required),
    json::field<&URRemote::loaded>("loaded", json::required),
    json::field<&URRemote::bits>("bits"),
    json::field<&URRemote::hasFooter>("hasFooter", json::required),
    json::field<&URRemote::header>("header"),
    json::field<&URRemote::one>("one"),
    json::field<&URRemote::zero>("zero"),
    json::field<&URRemote::footer>("footer"),
    json::named<&URRemote::type, &remoteTypeName, &remoteTypeNamed>("type",
                                                                    json::orElse(RemoteType::IR)),
    json::field<&URRemote::ac>("ac"),
    json::field<&URRemote::isRaw>("isRaw"),
    json::field<&URRemote::deepLearn>("deepLearn"),
    json::field<&URRemote::acButtons>("acButtons"),
    json::field<&URRemote::code>("code"),
    json::field<&URRemote::rows>("rows"),
};

} // namespace

URRemote::URRemote(std::int64_t ofBuilding, std::int64_t ofItem, std::string named,
                   std::int64_t inRegion, QRandomGenerator& random)
    : itemId(ofItem), name(std::move(named)), regionId(inRegion), buildingId(ofBuilding) {
    createId(random);
}

URRemote URRemote::fromJson(const Json& json) {
    // Checked first because `remoteIdText` looks up a member before the table is read.
    json::requireObject(json, "remote");
    URRemote r{Unnumbered()};
    r.id = remoteIdText(json);
    json::read(json, r, remoteFields);
    return r;
}

Json URRemote::toJson() const {
    JsonDocumentWriter out;
    out.beginObject();
    // Written as text even if the record had a number, so a numeric id comes back quoted after one
    // round trip.
    out.member("id", id);
    json::writeMembers(out, *this, remoteFields);
    out.endObject();
    return out.take();
}

void URRemote::createId(QRandomGenerator& random) {
    id = std::to_string(drawRemoteRecordId(random));
}

// Fills an empty remote id and every key id of 0, leaving existing ids alone. Drawn ids start at
// 1000000, so none is 0 and a second call returns false. New ids are not compared with those in
// use.
bool URRemote::fillMissingIds(QRandomGenerator& random) {
    bool given = false;
    if (id.empty()) {
        createId(random);
        given = true;
    }
    for (URRow& row : rows)
        for (URLayout& group : row.layouts)
            for (URKey& key : group.keys)
                if (key.id == 0) {
                    // The loops go by reference so that the id lands in the remote's own key and
                    // not in a copy.
                    key.createId(random);
                    given = true;
                }
    return given;
}

// Null without a context or a signed-in user, so callers must test the result.
std::shared_ptr<Building> URRemote::getBuilding(const SessionContext* context) const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findBuilding(buildingId) : nullptr;
}

std::shared_ptr<UniversalRemote> URRemote::getRemote(const SessionContext* context) const {
    const auto building = getBuilding(context);
    return building ? findUniversalRemote(*building, itemId) : nullptr;
}

// Tells whether the remote's item can be found in its building for the current user; the codes and
// rows are not examined.
bool URRemote::isvalid(const SessionContext* context) const {
    return getRemote(context) != nullptr;
}

// Makes a new remote for the same building, item and region, holding just `group`. The transmitter
// type and the two learning flags are carried over; brand, frame and timing fields keep their
// defaults. The group moves in with the key ids it already has.
URRemote URRemote::generateSingleRowRemote(std::int64_t newViewType, std::string newName,
                                           URLayout group, QRandomGenerator& random) const {
    // Building comes before item here. Both are plain integers, so swapping them would compile and
    // attach the remote to the wrong place.
    URRemote remote(buildingId, itemId, std::move(newName), regionId, random);
    remote.viewType = newViewType;
    remote.deepLearn = deepLearn;
    remote.isRaw = isRaw;
    remote.type = type;
    URRow row;
    row.layouts.push_back(std::move(group));
    remote.rows.push_back(std::move(row));
    return remote;
}

} // namespace halvoro
