/*
 * Holds the stored form and the sentence of a condition on one probe of a level meter. The table
 * carries the three values through the file, while the sentence goes from the building to the
 * meter and from there to the probe.
 */
#include "core/model/scenario/program/conditions/LevelMeterCondition.h"

#include "core/model/building/Building.h"
#include "core/model/items/levelmeter/LevelMeter.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

#include <algorithm>

namespace halvoro {

HALVORO_CONDITION_KIND(LevelMeterCondition);

namespace {

constexpr json::Field<LevelMeterCondition> levelMeterConditionFields[] = {
    json::field<&LevelMeterCondition::id>("id"),
    json::field<&LevelMeterCondition::sensorId>("sensorId"),
    json::field<&LevelMeterCondition::percentage>("percentage"),
    json::field<&SmartScenarioCondition::type, LevelMeterCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<LevelMeterCondition> LevelMeterCondition::fromJson(const Json& json) {
    auto record = std::make_unique<LevelMeterCondition>();
    json::read(json, *record, levelMeterConditionFields);
    return record;
}

void LevelMeterCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, levelMeterConditionFields);
}

std::string LevelMeterCondition::generateString(bool trigger, const Building& building,
                                                const AppLocalizations& texts) const {
    // `meter` is a plain pointer that keeps nothing alive, so the item must be held elsewhere
    // until the sentence is done.
    const LevelMeter* meter = asLevelMeter(building.findItem(id).get());
    if (!meter) return std::string(unknownItemWord(texts.language()));
    const auto probe =
        std::find_if(meter->sensors.begin(), meter->sensors.end(),
                     [this](const LevelMeterSensor& each) { return each.id == sensorId; });
    // The level comes from the probe, not from this condition's own `percentage`: with 40 stored
    // and the probe now set to 55, the sentence says 55%. A probe that is gone shows 0%, just like
    // one set to 0.
    const double level = probe == meter->sensors.end() ? 0 : probe->percentage;
    return " سطح " + meter->name() + " " + fixedPoint(level, 0) + (trigger ? "% شد" : "% باشد") +
           " " + generateKSTimeString(texts);
}

} // namespace halvoro
