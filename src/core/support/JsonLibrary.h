#pragma once

// The JSON library in full, with the one instantiation of the JSON type declared: its members
// are compiled once (JsonCodec.cpp), not in every file that uses them. Precompiled in every
// target; it does not name `Json`, so that an edit of Json.h rebuilds only the files that use
// that name. Include JsonCodec.h, not this file.

#include <nlohmann/json.hpp>

extern template class nlohmann::basic_json<nlohmann::ordered_map>;
