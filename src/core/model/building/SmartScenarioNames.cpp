/*
 * Finds a program's name by walking the building's list in order, skipping null entries; the first
 * matching id wins.
 */
#include "core/model/building/SmartScenarioNames.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/SmartScenario.h"

namespace halvoro {

std::optional<std::string> smartScenarioName(const Building& building, const std::string& id) {
    for (const auto& program : building.smartScenarios)
        if (program && program->id == id) return program->name;
    return std::nullopt;
}

} // namespace halvoro
