/*
 * Reads and writes a touch-key layout in two steps: a table handles the plain members, and a loop
 * handles the numbered keys, whose names are built at run time.
 */
#include "core/model/catalogue/TouchKeyType.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// JSON counts the keys from 1 and the array from 0: index 0 gives "key_1" and index 7 gives
// "key_8".
std::string keyName(std::size_t index) {
    return "key_" + std::to_string(index + 1);
}

// Followed by "key_1" ... "key_8".
constexpr json::Field<TouchKeyType> touchKeyTypeFields[] = {
    json::field<&TouchKeyType::id>("id", json::required),
    json::field<&TouchKeyType::touchKeyGroupId>("touch_key_group_id", json::required),
    json::field<&TouchKeyType::name>("name", json::required),
};

} // namespace

std::unique_ptr<TouchKeyType> TouchKeyType::fromJson(const Json& json) {
    auto type = std::make_unique<TouchKeyType>();
    json::read(json, *type, touchKeyTypeFields);
    for (std::size_t i = 0; i < type->keys.size(); ++i)
        type->keys[i] = json::requiredInteger(json, keyName(i));
    return type;
}

// Written by hand because the table does not hold the keys.
Json TouchKeyType::toJson() const {
    JsonDocumentWriter out;
    out.beginObject();
    json::writeMembers(out, *this, touchKeyTypeFields);
    for (std::size_t i = 0; i < keys.size(); ++i)
        out.member(keyName(i), keys[i]);
    out.endObject();
    return out.take();
}

} // namespace halvoro
