/*
 * Carries a board product between the catalogue's JSON and its members, and builds the address of
 * its picture. The communication mode is an enum in memory and a text in JSON; two small functions
 * over one name table translate between them.
 */
#include "core/model/catalogue/Version.h"

#include "core/support/EnumNames.h"
#include "core/support/JsonFields.h"

#include <array>
#include <optional>
#include <string_view>

namespace halvoro {

namespace {

// In the order of VersionCommunicationMode.
constexpr std::array<std::string_view, 3> modeNames = {"ip", "modbus", "both"};

// The name is found by the enum's position, so `modbus`, the second mode, gives the second name.
// Reordering either list alone would swap the modes.
std::string_view modeName(VersionCommunicationMode mode) {
    return enumName(modeNames, mode);
}

std::optional<VersionCommunicationMode> modeNamed(std::string_view name) {
    return enumNamed<VersionCommunicationMode>(modeNames, name);
}

constexpr json::Field<Version> versionFields[] = {
    json::field<&Version::id>("id", json::required),
    json::field<&Version::persianName>("persian_name", json::required),
    json::field<&Version::typeName>("type_name", json::required),
    // Any number as a real number; anything else (a text included) is no version.
    json::field<&Version::version>("version", json::lenient, json::orElse(-1.0)),
    json::field<&Version::subsetDevice>("subset_device"),
    json::field<&Version::productId>("product_id"),
    json::field<&Version::isDevice>("is_device"),
    json::named<&Version::communicationMode, &modeName, &modeNamed>(
        "communication_mode", json::orElse(VersionCommunicationMode::both)),
};

} // namespace

std::unique_ptr<Version> Version::fromJson(const Json& json) {
    auto version = std::make_unique<Version>();
    json::read(json, *version, versionFields);
    return version;
}

Json Version::toJson() const {
    return json::toJson(*this, versionFields);
}

// Adds a slash only where one is lacking: "host" and "host/" both give
// "host/api/products/displayImage/7" for product id 7. An empty site gives a relative path. The
// picture belongs to `productId`, not to `id`.
std::string Version::getImage(std::string_view webSite) const {
    std::string site(webSite);
    if (!site.empty() && site.back() != '/') site += '/';
    return site + "api/products/displayImage/" + std::to_string(productId);
}

} // namespace halvoro
