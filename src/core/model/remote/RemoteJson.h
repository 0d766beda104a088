#pragma once

// Readers of the lists in remote records, where an absent or null list is an empty one and a
// value of the wrong type throws json::JsonReadError. For .cpp files only.

#include "core/support/JsonRead.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace halvoro::remotejson {

// The list under `key`; null when the key is absent or null. Throws when it is no list.
const Json* listOrNone(const Json& object, std::string_view key);

// `list`'s elements, each of which must be an integer; `what` names the list in the error.
std::vector<std::int64_t> integers(const Json& list, std::string_view what);

// The integers under `key`; empty when the key is absent or null.
std::vector<std::int64_t> integerList(const Json& object, std::string_view key);

// The records under `key`, each read by `read` from an object; empty when the key is absent or
// null. An element that is not an object, or that `read` refuses, fails the whole list.
template <typename Reader>
auto recordList(const Json& object, std::string_view key, Reader read)
    -> std::vector<decltype(read(object))> {
    std::vector<decltype(read(object))> out;
    const Json* list = listOrNone(object, key);
    if (!list) return out;
    out.reserve(list->size());
    for (const Json& element : *list) {
        json::requireObject(element, key);
        out.push_back(read(element));
    }
    return out;
}

} // namespace halvoro::remotejson
