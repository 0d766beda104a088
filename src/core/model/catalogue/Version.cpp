#include "core/model/catalogue/Version.h"

#include "core/support/JsonRead.h"

#include <array>
#include <utility>

namespace halvoro {

namespace {

constexpr std::array<std::pair<VersionCommunicationMode, const char*>, 3> modeNames{{
    {VersionCommunicationMode::ip, "ip"},
    {VersionCommunicationMode::modbus, "modbus"},
    {VersionCommunicationMode::both, "both"},
}};

VersionCommunicationMode readMode(const Json& json) {
    const std::string name = json::text(json, "communication_mode", "both");
    for (const auto& [mode, modeName] : modeNames)
        if (name == modeName) return mode;
    throw json::JsonReadError("unknown communication mode \"" + name + "\"");
}

const char* modeName(VersionCommunicationMode mode) {
    for (const auto& [value, name] : modeNames)
        if (value == mode) return name;
    return "both";
}

// Any number as a real number; anything else (a text included) is no version.
double readVersionNumber(const Json& json) {
    const Json* value = json::find(json, "version");
    return value && value->is_number() ? value->get<double>() : -1.0;
}

} // namespace

std::unique_ptr<Version> Version::fromJson(const Json& json) {
    auto version = std::make_unique<Version>();
    version->id = json::requiredInteger(json, "id");
    version->persianName = json::requiredText(json, "persian_name");
    version->typeName = json::requiredText(json, "type_name");
    version->version = readVersionNumber(json);
    version->subsetDevice = json::integer(json, "subset_device");
    version->productId = json::integer(json, "product_id");
    version->isDevice = json::integer(json, "is_device");
    version->communicationMode = readMode(json);
    return version;
}

Json Version::toJson() const {
    return Json{{"id", id},
                {"persian_name", persianName},
                {"type_name", typeName},
                {"version", version},
                {"subset_device", subsetDevice},
                {"product_id", productId},
                {"is_device", isDevice},
                {"communication_mode", modeName(communicationMode)}};
}

std::string Version::getImage(std::string_view webSite) const {
    std::string site(webSite);
    if (!site.empty() && site.back() != '/') site += '/';
    return site + "api/products/displayImage/" + std::to_string(productId);
}

} // namespace halvoro
