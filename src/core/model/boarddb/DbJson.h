#pragma once

// List helpers of the board database's JSON form, where a list may be missing: the writer
// writes a missing list as null, and the reader takes null and an absent key as missing.
// For .cpp files only: it includes the full JSON header.

#include "core/support/JsonRead.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace halvoro::dbjson {

template <typename T, typename Reader>
std::optional<std::vector<std::shared_ptr<T>>> listOrNone(const Json& json, std::string_view key,
                                                          Reader read) {
    const Json* list = json::find(json, key);
    if (!list || list->is_null()) return std::nullopt;
    return json::records<T>(json, key, read);
}

} // namespace halvoro::dbjson
