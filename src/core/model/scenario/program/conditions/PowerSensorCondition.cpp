/*
 * Keeps a power sensor's condition in JSON form and describes it as connected or cut. The table
 * serves both directions, and the description takes the sensor's name from the building on each
 * call.
 */
#include "core/model/scenario/program/conditions/PowerSensorCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(PowerSensorCondition);

namespace {

// Both members may be absent: the id then becomes 0, and `st` becomes true, the same value a new
// condition starts with.
constexpr json::Field<PowerSensorCondition> powerSensorConditionFields[] = {
    json::field<&SmartScenarioCondition::type, PowerSensorCondition>("type", json::writeOnly),
    json::field<&PowerSensorCondition::id>("id"),
    json::field<&PowerSensorCondition::st>("st", json::orElse(true)),
};

} // namespace

std::unique_ptr<PowerSensorCondition> PowerSensorCondition::fromJson(const Json& json) {
    auto record = std::make_unique<PowerSensorCondition>();
    json::read(json, *record, powerSensorConditionFields);
    return record;
}

void PowerSensorCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, powerSensorConditionFields);
}

std::string PowerSensorCondition::generateString(bool trigger, const Building& building,
                                                 const AppLocalizations& texts) const {
    const auto item = building.findItem(id);
    if (!item) return {};
    // Each begins with a blank of its own.
    const char* const state =
        st ? (trigger ? " وصل شد" : " وصل باشد") : (trigger ? " قطع شد" : " قطع باشد");
    // The state words bring their own leading blank, so two blanks stand between the name and the
    // state, and one before the not-changed-within text.
    return item->name() + " " + state + " " + generateKSTimeString(texts);
}

} // namespace halvoro
