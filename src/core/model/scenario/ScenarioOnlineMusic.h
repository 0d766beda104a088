#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// One online playlist a scene or action plays.
class ScenarioOnlineMusic {
public:
    std::int64_t listId = 0;
    // Kind of list; 1 is a playlist.
    std::int64_t listType = 0;

    // Throws json::JsonReadError unless `json` is an object with integer (or absent) keys.
    static ScenarioOnlineMusic fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
