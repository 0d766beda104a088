#pragma once

#include <optional>
#include <string>

namespace halvoro {

class Building;

// The name of the building's program `id`, or nothing when it has none of that id.
std::optional<std::string> smartScenarioName(const Building& building, const std::string& id);

} // namespace halvoro
