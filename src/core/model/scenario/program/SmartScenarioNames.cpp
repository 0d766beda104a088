#include "core/model/building/SmartScenarioNames.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenario.h"

namespace halvoro {

// Declared beside the building, whose users ask it; defined with the programs, which stand above
// the building.

std::optional<std::string> smartScenarioName(const Building& building, const std::string& id) {
    for (const auto& program : building.smartScenarios)
        if (program && program->id == id) return program->name;
    return std::nullopt;
}

} // namespace halvoro
