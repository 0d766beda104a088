/*
 * Ties a scene-running action to its stored JSON form and to the sentence that describes it. One
 * field table drives both fromJson and writeMembers, so a key added there is read and written
 * alike. generateString keeps no name of its own: it looks the id up in the building on each call,
 * so a renamed scene shows its new name.
 */
#include "core/model/scenario/program/actions/ThenScenario.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

#include <algorithm>

namespace halvoro {

HALVORO_ACTION_KIND(ThenScenario);

namespace {

// type is read here, unlike in kinds that mark it writeOnly, so the value in the file replaces the
// 1 set by the constructor.
constexpr json::Field<ThenScenario> thenScenarioFields[] = {
    json::field<&ThenScenario::id>("id", json::required),
    json::field<&Then::delay, ThenScenario>("delay"),
    json::field<&Then::type, ThenScenario>("type", json::required),
};

} // namespace

std::unique_ptr<ThenScenario> ThenScenario::fromJson(const Json& json) {
    auto record = std::make_unique<ThenScenario>();
    json::read(json, *record, thenScenarioFields);
    return record;
}

void ThenScenario::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenScenarioFields);
}

std::string ThenScenario::generateString(const Building& building,
                                         const AppLocalizations& texts) const {
    // The list may hold null entries, so the pointer is tested before its id is compared.
    const auto scene = std::find_if(building.scenarios.begin(), building.scenarios.end(),
                                    [this](const auto& each) { return each && each->id == id; });
    const Language language = texts.language();
    if (scene == building.scenarios.end())
        return std::string(textIn(language, "سناریو یافت نشد", "scenario not found",
                                  "لم يتم العثور على السيناريو"));
    const std::string& name = (*scene)->name;
    switch (language) {
    case Language::Persian:
        return "سناریو " + name + " اجرا شود";
    case Language::English:
        // English leaves the switch for the return below it, which also gives a sentence to a
        // value outside the three cases.
        break;
    case Language::Arabic:
        return "يتم تنفيذ السيناريو " + name;
    }
    return "scenario " + name + " be executed";
}

} // namespace halvoro
