/*
 * Stores a comparison on a multimeter's reading and turns it into a sentence. The meter found in
 * the building supplies the quantity, the name and the unit, while the condition supplies the
 * comparison code and the numbers; hence the same numbers are shown with another unit when the
 * meter is set to another quantity.
 */
#include "core/model/scenario/program/conditions/MultiMeterCondition.h"

#include "core/model/building/Building.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(MultiMeterCondition);

namespace {

constexpr json::Field<MultiMeterCondition> multiMeterConditionFields[] = {
    // Absent, it is a new condition's comparison.
    json::field<&MultiMeterCondition::compare>("compare"),
    json::field<&MultiMeterCondition::value1>("value1"),
    json::field<&MultiMeterCondition::value2>("value2"),
    json::field<&MultiMeterCondition::id>("id"),
    json::field<&SmartScenarioCondition::type, MultiMeterCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<MultiMeterCondition> MultiMeterCondition::fromJson(const Json& json) {
    auto record = std::make_unique<MultiMeterCondition>();
    json::read(json, *record, multiMeterConditionFields);
    return record;
}

void MultiMeterCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, multiMeterConditionFields);
}

std::string MultiMeterCondition::generateString(bool trigger, const Building& building,
                                                const AppLocalizations& texts) const {
    const Language language = texts.language();
    // The pointer does not own the meter, which has to stay alive elsewhere while the sentence is
    // put together.
    const MultiMeter* meter = asMultiMeter(building.findItem(id).get());
    if (!meter) return std::string(unknownItemWord(language));
    std::string text = meter->getType(language) + (language == Language::Persian ? " " : " of ") +
                       meter->name() + " ";
    // `value2` matters only for kBetween: with 1.5 and 3 the text gets 1.50, the conjunction and
    // 3.00. The two ends are shown in the order stored, without sorting.
    switch (compare) {
    case kLess:
        text += std::string(lessThanWord(language)) + " " + fixedPoint(value1, 2);
        break;
    case kMore:
        text += std::string(moreThanWord(language)) + " " + fixedPoint(value1, 2);
        break;
    case kBetween:
        text += std::string(betweenWord(language)) + " " + fixedPoint(value1, 2) + " " +
                std::string(texts.conjunction()) + " " + fixedPoint(value2, 2);
        break;
    // A code outside the three is kept from the file and adds neither a word nor a number, so the
    // unit follows the meter's name directly after its blank.
    default:
        break;
    }
    // The unit follows the number without a blank.
    return text + meter->getPrefixName(language) + " " + std::string(becameOrIs(trigger)) + " " +
           generateKSTimeString(texts);
}

} // namespace halvoro
