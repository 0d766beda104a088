/*
 * Builds, reads and writes one key. `keyFields` drives both directions, so a field added there is
 * read and written alike.
 */
#include "core/model/remote/URKey.h"

#include "core/model/remote/URIds.h"
#include "core/support/JsonFields.h"

namespace halvoro {

URKey::URKey(URKeyType kind, QRandomGenerator& random) : tag(kind) {
    createId(random);
}

namespace {

constexpr json::Field<URKey> keyFields[] = {
    json::field<&URKey::id>("id"),
    json::field<&URKey::layId>("layId", json::required),
    json::field<&URKey::v>("v"),
    json::named<&URKey::tag, &urKeyTypeName, &urKeyTypeNamed>("tag", json::required),
    json::field<&URKey::data>("data"),
};

} // namespace

URKey URKey::fromJson(const Json& json) {
    // The private default constructor draws no id, so a record without one keeps 0, which
    // `URRemote::fillMissingIds` later looks for.
    URKey key;
    json::read(json, key, keyFields);
    return key;
}

Json URKey::toJson() const {
    return json::toJson(*this, keyFields);
}

void URKey::createId(QRandomGenerator& random) {
    id = drawRemoteRecordId(random);
}

} // namespace halvoro
