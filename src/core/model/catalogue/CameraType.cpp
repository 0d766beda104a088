/*
 * Carries a camera kind between the catalogue's JSON and its members, with one key table serving
 * both directions.
 */
#include "core/model/catalogue/CameraType.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Only "id" is marked required. A member added to the class needs an entry here too, or it is
// dropped on reading and missing from what `toJson` writes.
constexpr json::Field<CameraType> cameraTypeFields[] = {
    json::field<&CameraType::id>("id", json::required),
    json::field<&CameraType::name>("name"),
    json::field<&CameraType::type>("type"),
    json::field<&CameraType::urlPatternSd>("url_pattern_sd"),
    json::field<&CameraType::urlPatternHd>("url_pattern_hd"),
    json::field<&CameraType::titleParam1>("title_param_1"),
    json::field<&CameraType::titleParam2>("title_param_2"),
};

} // namespace

std::unique_ptr<CameraType> CameraType::fromJson(const Json& json) {
    auto type = std::make_unique<CameraType>();
    json::read(json, *type, cameraTypeFields);
    return type;
}

Json CameraType::toJson() const {
    return json::toJson(*this, cameraTypeFields);
}

} // namespace halvoro
