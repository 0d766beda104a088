#pragma once

// Forward declaration of the JSON type used by records and protocol messages. Include
// <nlohmann/json.hpp> only in .cpp files: the full header is heavy and most headers need only
// the name.
#include <nlohmann/json_fwd.hpp>

namespace halvoro {

// Keeps key order: records and board frames are written with their keys in a fixed order.
using Json = nlohmann::ordered_json;

} // namespace halvoro
