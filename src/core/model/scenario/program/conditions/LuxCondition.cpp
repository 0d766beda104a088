/*
 * Converts a light-level condition to and from JSON and phrases its threshold for the user.
 * Persian has a sentence of its own; the other languages share one, and the not-changed-within
 * text closes both.
 */
#include "core/model/scenario/program/conditions/LuxCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(LuxCondition);

namespace {

// `biggerThan` needs its own fallback because an absent flag has to mean "more than", as in a new
// condition; the two numbers fall back to 0.
constexpr json::Field<LuxCondition> luxConditionFields[] = {
    json::field<&LuxCondition::biggerThan>("biggerThan", json::orElse(true)),
    json::field<&LuxCondition::lux>("lux"),
    json::field<&LuxCondition::id>("id"),
    json::field<&SmartScenarioCondition::type, LuxCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<LuxCondition> LuxCondition::fromJson(const Json& json) {
    auto record = std::make_unique<LuxCondition>();
    json::read(json, *record, luxConditionFields);
    return record;
}

void LuxCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, luxConditionFields);
}

std::string LuxCondition::generateString(bool trigger, const Building& building,
                                         const AppLocalizations& texts) const {
    const Language language = texts.language();
    const auto item = building.findItem(id);
    // An unknown id replaces only the name, so the comparison and the threshold still appear
    // instead of an empty sentence.
    const std::string meter =
        item ? item->name() : std::string(textIn(language, "ناشناخته", "Unknown", "غير معروف"));
    const std::string threshold = std::to_string(lux);
    std::string text;
    // For a meter named Hall, `lux` 40 and `biggerThan` true, a trigger in English gives
    // "brightness of Hall be more than 40 percent". The threshold is an integer, so it is printed
    // without decimals.
    if (language == Language::Persian) {
        text = "روشنایی " + meter + (biggerThan ? " بیشتر از " : " کمتر از ") + threshold +
               (trigger ? " درصد شد" : " درصد باشد");
    } else {
        // Arabic shows the English sentence; the condition's "precent" is the system's own.
        text = "brightness of " + meter + (biggerThan ? " be more than " : " be less than ") +
               threshold + (trigger ? " percent" : " precent");
    }
    return text + " " + generateKSTimeString(texts);
}

} // namespace halvoro
