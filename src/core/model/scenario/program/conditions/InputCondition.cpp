/*
 * Reads, writes and describes a condition on an input being on or off. The sentence is put
 * together from the item's name in the building, the shared state words and the time text, in that
 * order.
 */
#include "core/model/scenario/program/conditions/InputCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(InputCondition);

namespace {

// Both st and id must be present: neither has a default that could stand in for the input or the
// state to watch.
constexpr json::Field<InputCondition> inputConditionFields[] = {
    json::field<&InputCondition::st>("st", json::required),
    json::field<&InputCondition::id>("id", json::required),
    json::field<&SmartScenarioCondition::type, InputCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<InputCondition> InputCondition::fromJson(const Json& json) {
    auto record = std::make_unique<InputCondition>();
    json::read(json, *record, inputConditionFields);
    return record;
}

void InputCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, inputConditionFields);
}

std::string InputCondition::generateString(bool trigger, const Building& building,
                                           const AppLocalizations& texts) const {
    const Language language = texts.language();
    const auto item = building.findItem(id);
    // An input has its own words for a missing item, not the shared unknownItemWord; Arabic shows
    // the English ones.
    if (!item)
        return std::string(textIn(language, "ورودی ناشناخته", "Unknown input", "Unknown input"));
    // Two blanks open the sentence. An input named Door with st on gives "  Door be On " in
    // English, as trigger and condition alike, and the time text follows.
    return "  " + item->name() + " " + std::string(stateWord(st, trigger, language)) + " " +
           generateKSTimeString(texts);
}

} // namespace halvoro
