/*
 * Reads, writes and words a scenario condition on a thermostat's temperature or humidity. One
 * field table drives both JSON directions, so a key added there is read and written alike. The
 * text is built from left to right: quantity, thermostat name, comparison word, one or two values
 * with their unit, then the trigger or state word and the time text inherited from
 * KSTimeCondition.
 */
#include "core/model/scenario/program/conditions/ThermostatCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(ThermostatCondition);

namespace {

// The code is write-only because the factory sets it. Both value pairs are required whichever
// quantity the code selects, so a temperature condition without "hum1" does not read.
constexpr json::Field<ThermostatCondition> thermostatConditionFields[] = {
    json::field<&SmartScenarioCondition::type, ThermostatCondition>("type", json::writeOnly),
    json::field<&ThermostatCondition::id>("id", json::required),
    json::field<&ThermostatCondition::compare>("compare", json::required),
    json::field<&ThermostatCondition::temp1>("temp1", json::required),
    json::field<&ThermostatCondition::temp2>("temp2", json::required),
    json::field<&ThermostatCondition::hum1>("hum1", json::required),
    json::field<&ThermostatCondition::hum2>("hum2", json::required),
};

} // namespace

std::unique_ptr<ThermostatCondition> ThermostatCondition::fromJson(const Json& json) {
    // Starts with code 10 from the constructor, and the table read leaves that code untouched.
    auto record = std::make_unique<ThermostatCondition>();
    json::read(json, *record, thermostatConditionFields);
    return record;
}

void ThermostatCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, thermostatConditionFields);
}

std::string ThermostatCondition::generateString(bool trigger, const Building& building,
                                                const AppLocalizations& texts) const {
    const Language language = texts.language();
    // One flag picks the noun, the unit and the value pair, which keeps them in agreement; a code
    // other than 10 means humidity.
    const bool temperature = measuresTemperature();
    std::string text(temperature ? textIn(language, "دما", "temperature", "درجة الحرارة")
                                 : textIn(language, "رطوبت", "humidity", "الرطوبة"));
    text += " ";
    // A thermostat gone from the building leaves the comparison alone.
    if (const auto item = building.findItem(id)) text += "در " + item->name() + " ";
    switch (compare) {
    case kEqual:
        text += equalToWord(language);
        break;
    case kLess:
        text += lessThanWord(language);
        break;
    case kMore:
        text += moreThanWord(language);
        break;
    case kBetween:
        text += betweenWord(language);
        break;
    // An unknown comparison adds no word, and the first value still follows.
    default:
        break;
    }
    const std::string unit(temperature ? textIn(language, "درجه", "degree", "درجة")
                                       : textIn(language, "درصد", "percent", "بالمئة"));
    text += " " + fixedPoint(temperature ? temp1 : hum1, 1) + " " + unit;
    // Only a range shows the second value: code 10 with 20 and 30 gives "20.0 degree", the
    // conjunction, then "30.0 degree".
    if (compare == kBetween)
        text += " " + std::string(texts.conjunction()) + " " +
                fixedPoint(temperature ? temp2 : hum2, 1) + " " + unit;
    return text + " " + std::string(becameOrIs(trigger)) + " " + generateKSTimeString(texts);
}

} // namespace halvoro
