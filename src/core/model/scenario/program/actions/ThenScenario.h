#pragma once

#include "core/model/scenario/program/Then.h"

#include <memory>
#include <string>

namespace halvoro {

// Runs one of the building's scenes. Code 1; also reads an action of a code no kind has, and
// keeps that code.
class ThenScenario final : public Then {
public:
    ThenScenario() : Then(1) {}
    // Reads "id" (a required text), "delay" (an integer; absent or null 0) and "type" (a required
    // integer, kept as read). Throws json::JsonReadError.
    static std::unique_ptr<ThenScenario> fromJson(const Json& json);

    // The scene's id.
    std::string id;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // "scenario <name> be executed" of the building's first scene of that id, else "scenario not
    // found".
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Scenario"; }
};

} // namespace halvoro
