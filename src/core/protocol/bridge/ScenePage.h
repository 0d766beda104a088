#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

// The fields of one page of the main board's scene or smart-scene list, without its entries.
struct ScenePageHeader {
    std::int64_t r = -1;
    std::int64_t tick = 0;
    // 1 on the last page.
    std::int64_t done = 0;
    // 1 when the page adds to the entries received before, 0 when it starts the list anew.
    std::int64_t append = 0;

    // Reads the page's fields and hands each entry of its "list" to `onEntry` in order (null for
    // an absent entry). "list" is required and must be a list whose entries are objects or null;
    // "r", "tick", "done", "append" and "total" must be integers when present ("total" is not
    // kept). Throws json::JsonReadError otherwise.
    static ScenePageHeader read(const Json& json, const std::function<void(const Json*)>& onEntry);
};

// One page of the board's list of `Record`s (scenes or smart scenes). `Record` has
// `static std::shared_ptr<Record> fromJson(const Json&)`, which throws json::JsonReadError on a bad
// record; a bad record fails the whole page, which the handler then drops.
template <typename Record> struct ScenePage : ScenePageHeader {
    std::vector<std::shared_ptr<Record>> list;

    static ScenePage fromJson(const Json& json) {
        ScenePage page;
        static_cast<ScenePageHeader&>(page) = read(json, [&page](const Json* entry) {
            page.list.push_back(entry ? Record::fromJson(*entry) : nullptr);
        });
        return page;
    }
};

} // namespace halvoro
