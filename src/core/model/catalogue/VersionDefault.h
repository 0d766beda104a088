#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

// One variant of a board version. Every key but "id" may be null and is carried as read.
class VersionDefault {
public:
    std::int64_t id = 0;
    std::optional<std::int64_t> versionId;
    std::optional<std::int64_t> version;
    std::optional<std::int64_t> disable;
    // On a touch-key board: the name of the panel's touch-key layout.
    std::optional<std::string> title;
    std::optional<std::int64_t> deviceCode;
    std::optional<std::string> description;

    // Throws json::JsonReadError for a missing "id" or a mistyped key.
    static std::unique_ptr<VersionDefault> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
