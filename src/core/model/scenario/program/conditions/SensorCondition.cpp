/*
 * Handles a condition over a list of motion sensors, with one field table for the list entries and
 * one for the condition around them. The sentence matches each stored id against the building's
 * motion sensors and joins the names found. Presence and absence share this class and differ only
 * in the type code.
 */
#include "core/model/scenario/program/conditions/SensorCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

#include <algorithm>

namespace halvoro {

HALVORO_CONDITION_KIND(SensorCondition);

namespace {

constexpr json::Field<SensorCondition::Sensor> motionSensorFields[] = {
    json::field<&SensorCondition::Sensor::id>("id", json::required),
};

constexpr json::Field<SensorCondition> sensorConditionFields[] = {
    json::field<&SensorCondition::sensors>("sensors", json::required),
    json::field<&SmartScenarioCondition::type, SensorCondition>("type", json::writeOnly),
};

} // namespace

SensorCondition::Sensor SensorCondition::Sensor::fromJson(const Json& json) {
    Sensor sensor;
    json::read(json, sensor, motionSensorFields);
    return sensor;
}

Json SensorCondition::Sensor::toJson() const {
    return json::toJson(*this, motionSensorFields);
}

void SensorCondition::Sensor::write(JsonWriter& out) const {
    json::write(out, *this, motionSensorFields);
}

// "type" is not read, so the record leaves with the constructor's 3 even if the object says 4;
// absence is worded and written only once the caller has set the code.
std::unique_ptr<SensorCondition> SensorCondition::fromJson(const Json& json) {
    auto record = std::make_unique<SensorCondition>();
    json::read(json, *record, sensorConditionFields);
    return record;
}

void SensorCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, sensorConditionFields);
}

std::string SensorCondition::generateString(bool trigger, const Building& building,
                                            const AppLocalizations& texts) const {
    const Language language = texts.language();
    // Fetched once, before the loop, and searched again for each stored id.
    const auto motionSensors = building.getSensors();
    std::string names;
    for (std::size_t index = 0; index < sensors.size(); ++index) {
        const Sensor& sensor = sensors[index];
        const auto found =
            std::find_if(motionSensors.begin(), motionSensors.end(),
                         [&sensor](const auto& item) { return item->id == sensor.id; });
        // One missing sensor discards the names already gathered, so the sentence never lists just
        // a part of the watched sensors.
        if (found == motionSensors.end()) return {};
        // The conjunction goes in front of every name but the first, so three sensors read "A and
        // B and C" in the stored order. With no sensors the loop is skipped and the sentence is
        // still built, with no names in it.
        if (index > 0) names += " " + std::string(texts.conjunction()) + " ";
        names += (*found)->name();
    }
    // Arabic shows the English words.
    const std::string sensed(type == 3 ? textIn(language, "حضور", "presence", "presence")
                                       : textIn(language, "عدم حضور", "absence", "absence"));
    const std::string in(textIn(language, "در", "in", "in"));
    // Persian in every language.
    if (trigger) return sensed + " " + in + " " + names + " تشخیص داده شد";
    // With code 4 and the sensors Hall and Stairs, a condition in English gives "Detect absence in
    // Hall and Stairs".
    return std::string(textIn(language, "تشخیص", "Detect", "Detect")) + " " + sensed + " " + in +
           " " + names;
}

} // namespace halvoro
