#include "core/model/catalogue/VersionDefault.h"

#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

std::optional<std::int64_t> nullableInteger(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_number_integer()) json::wrongType(key, "an integer");
    return value->get<std::int64_t>();
}

std::optional<std::string> nullableText(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) json::wrongType(key, "a text");
    return value->get<std::string>();
}

template <typename T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

} // namespace

std::unique_ptr<VersionDefault> VersionDefault::fromJson(const Json& json) {
    auto variant = std::make_unique<VersionDefault>();
    variant->id = json::requiredInteger(json, "id");
    variant->versionId = nullableInteger(json, "version_id");
    variant->version = nullableInteger(json, "version");
    variant->disable = nullableInteger(json, "disable");
    variant->title = nullableText(json, "title");
    variant->deviceCode = nullableInteger(json, "device_code");
    variant->description = nullableText(json, "description");
    return variant;
}

Json VersionDefault::toJson() const {
    return Json{{"id", id},
                {"version_id", orNull(versionId)},
                {"version", orNull(version)},
                {"disable", orNull(disable)},
                {"title", orNull(title)},
                {"device_code", orNull(deviceCode)},
                {"description", orNull(description)}};
}

} // namespace halvoro
