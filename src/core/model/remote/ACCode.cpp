#include "core/model/remote/ACCode.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

constexpr json::Field<ACCode> acCodeFields[] = {
    json::field<&ACCode::power>("power"),     json::field<&ACCode::temp>("temp"),
    json::field<&ACCode::buttons>("buttons"), json::field<&ACCode::mode>("mode"),
    json::field<&ACCode::fan>("fan"),
};

} // namespace

ACCode ACCode::fromJson(const Json& json) {
    json::requireObject(json, "code");
    ACCode code;
    json::read(json, code, acCodeFields);
    return code;
}

Json ACCode::toJson() const {
    return json::toJson(*this, acCodeFields);
}

} // namespace halvoro
