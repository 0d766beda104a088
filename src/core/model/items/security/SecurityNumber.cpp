#include "core/model/items/security/SecurityNumber.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// In the board database's order; the board is not told the name.
constexpr json::Field<SecurityNumber> securityNumberFields[] = {
    json::field<&SecurityNumber::id>("id"),
    json::field<&SecurityNumber::mobile>("mobile"),
    json::field<&SecurityNumber::call>("call"),
    json::field<&SecurityNumber::name>("name", json::readOnly),
};

} // namespace

SecurityNumber SecurityNumber::fromJson(const Json& json) {
    SecurityNumber number;
    json::read(json, number, securityNumberFields);
    return number;
}

void SecurityNumber::writeDB(JsonWriter& out) const {
    json::write(out, *this, securityNumberFields);
}

} // namespace halvoro
