/*
 * Reads, writes and describes a condition on a fire detector. The record holds just the detector's
 * id; its name is fetched from the building whenever a sentence is needed, so a renamed detector
 * needs no change here.
 */
#include "core/model/scenario/program/conditions/FireDetectorCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(FireDetectorCondition);

namespace {

// id is optional, so a record without one loads with 0 instead of failing. type is written but not
// taken from the file.
constexpr json::Field<FireDetectorCondition> fireDetectorConditionFields[] = {
    json::field<&FireDetectorCondition::id>("id"),
    json::field<&SmartScenarioCondition::type, FireDetectorCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<FireDetectorCondition> FireDetectorCondition::fromJson(const Json& json) {
    auto record = std::make_unique<FireDetectorCondition>();
    json::read(json, *record, fireDetectorConditionFields);
    return record;
}

void FireDetectorCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, fireDetectorConditionFields);
}

std::string FireDetectorCondition::generateString(bool trigger, const Building& building,
                                                  const AppLocalizations& texts) const {
    const auto item = building.findItem(id);
    // The lookup can come back empty, so this test must stay ahead of the calls to name(). Only
    // this fallback follows the chosen language.
    if (!item) return std::string(unknownItemWord(texts.language()));
    // A trigger tells of fire that has just been detected; a condition only names the detection as
    // a state.
    if (trigger) return "حریق در " + item->name() + " تشخیص داده شد";
    return "تشخیص حریق در " + item->name();
}

} // namespace halvoro
