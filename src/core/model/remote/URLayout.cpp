/*
 * Makes a key group either from its kind's defaults or from a record, and writes it back.
 * `fromType` takes width and keys from the kind's table, while `fromJson` takes them from the
 * record, so a stored group keeps its own even where the defaults differ.
 */
#include "core/model/remote/URLayout.h"

#include "core/model/remote/URIds.h"
#include "core/support/JsonFields.h"

namespace halvoro {

URLayout URLayout::fromType(URLayouts kind, const QDateTime& madeAt, QRandomGenerator& random) {
    URLayout group;
    group.id = keyGroupId(madeAt);
    group.kind = kind;
    group.flex = urLayoutsFlex(kind);
    // Keys are added in table order because buttons find them by position; each draws its own id
    // from `random`.
    for (const URKeyType key : urLayoutsDefaultKeys(kind))
        group.keys.emplace_back(key, random);
    return group;
}

namespace {

constexpr json::Field<URLayout> layoutFields[] = {
    json::field<&URLayout::id>("id", json::required),
    json::named<&URLayout::kind, &urLayoutsName, &urLayoutsNamed>("type", json::required),
    json::field<&URLayout::keys>("keys"),
    json::field<&URLayout::flex>("flex", json::required),
    json::field<&URLayout::buttonText>("buttonText", json::required),
};

} // namespace

URLayout URLayout::fromJson(const Json& json) {
    URLayout group;
    json::read(json, group, layoutFields);
    return group;
}

Json URLayout::toJson() const {
    return json::toJson(*this, layoutFields);
}

} // namespace halvoro
