/*
 * Carries a board version's variant between JSON and its members through one key table, used by
 * both the reader and the writer.
 */
#include "core/model/catalogue/VersionDefault.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// All members but `id` are optionals, which keeps an absent number distinct from 0 and an absent
// text distinct from an empty one.
constexpr json::Field<VersionDefault> versionDefaultFields[] = {
    json::field<&VersionDefault::id>("id", json::required),
    json::field<&VersionDefault::versionId>("version_id"),
    json::field<&VersionDefault::version>("version"),
    json::field<&VersionDefault::disable>("disable"),
    json::field<&VersionDefault::title>("title"),
    json::field<&VersionDefault::deviceCode>("device_code"),
    json::field<&VersionDefault::description>("description"),
};

} // namespace

std::unique_ptr<VersionDefault> VersionDefault::fromJson(const Json& json) {
    auto variant = std::make_unique<VersionDefault>();
    json::read(json, *variant, versionDefaultFields);
    return variant;
}

Json VersionDefault::toJson() const {
    return json::toJson(*this, versionDefaultFields);
}

} // namespace halvoro
