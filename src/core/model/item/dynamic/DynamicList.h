#pragma once

// Lists of dynamic-option records. For .cpp files only: it includes the full JSON header.

#include "core/support/JsonRead.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvoro::dynamic {

// The list under `key`: absent gives an empty list; present but not a list (null included),
// or an element that is not an object, throws json::JsonReadError.
template <typename T> std::vector<T> readList(const Json& object, std::string_view key) {
    std::vector<T> out;
    if (const Json* list = json::optionalList(object, key)) {
        out.reserve(list->size());
        for (const Json& element : *list)
            out.push_back(T::fromJson(element));
    }
    return out;
}

template <typename T> Json writeList(const std::vector<T>& list) {
    Json out = Json::array();
    for (const T& element : list)
        out.push_back(element.toJson());
    return out;
}

// Records by their id; a later record with the same id replaces an earlier one.
template <typename T> std::unordered_map<std::int64_t, T> indexById(const std::vector<T>& list) {
    std::unordered_map<std::int64_t, T> out;
    for (const T& element : list)
        out.insert_or_assign(element.id, element);
    return out;
}

} // namespace halvoro::dynamic
