/*
 * Reads optional lists out of JSON records, telling an absent or null list from a mistyped one.
 * `integerList` finds the list through `listOrNone` and has `integers` check and copy it.
 */
#include "core/model/remote/RemoteJson.h"

namespace halvoro::remotejson {

const Json* listOrNone(const Json& object, std::string_view key) {
    const Json* value = json::find(object, key);
    if (!value || value->is_null()) return nullptr;
    if (!value->is_array()) json::wrongType(key, "a list");
    return value;
}

std::vector<std::int64_t> integers(const Json& list, std::string_view what) {
    if (!list.is_array()) json::wrongType(what, "a list");
    std::vector<std::int64_t> out;
    out.reserve(list.size());
    for (const Json& element : list) {
        // A fraction is refused even when whole, as 2.0, and one bad element fails the entire
        // list.
        if (!element.is_number_integer()) json::wrongType(what, "a list of integers");
        out.push_back(element.get<std::int64_t>());
    }
    return out;
}

std::vector<std::int64_t> integerList(const Json& object, std::string_view key) {
    const Json* list = listOrNone(object, key);
    return list ? integers(*list, key) : std::vector<std::int64_t>();
}

} // namespace halvoro::remotejson
