/*
 * Carries an item kind between the catalogue's JSON and its members through one key table used for
 * reading and writing.
 */
#include "core/model/catalogue/ItemType.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Each entry is required, so a kind that lacks even one key is refused whole rather than read in
// part.
constexpr json::Field<ItemType> itemTypeFields[] = {
    json::field<&ItemType::id>("id", json::required),
    json::field<&ItemType::name>("name", json::required),
    json::field<&ItemType::persianName>("persian_name", json::required),
    json::field<&ItemType::dt>("dt", json::required),
    json::field<&ItemType::ot>("ot", json::required),
    json::field<&ItemType::log>("log", json::required),
};

} // namespace

std::unique_ptr<ItemType> ItemType::fromJson(const Json& json) {
    auto type = std::make_unique<ItemType>();
    json::read(json, *type, itemTypeFields);
    return type;
}

Json ItemType::toJson() const {
    return json::toJson(*this, itemTypeFields);
}

} // namespace halvoro
