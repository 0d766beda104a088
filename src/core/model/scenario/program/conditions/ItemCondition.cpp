/*
 * One field table drives both reading and writing of a condition on a switchable item, so a member
 * added to it travels in both directions. The sentence is built apart from the table and looks the
 * item up at each call, so it shows the item's present name, not a stored one.
 */
#include "core/model/scenario/program/conditions/ItemCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(ItemCondition);

namespace {

constexpr json::Field<ItemCondition> itemConditionFields[] = {
    json::field<&SmartScenarioCondition::type, ItemCondition>("type", json::writeOnly),
    json::field<&ItemCondition::id>("id", json::required),
    json::field<&ItemCondition::st>("st", json::required),
};

} // namespace

std::unique_ptr<ItemCondition> ItemCondition::fromJson(const Json& json) {
    auto record = std::make_unique<ItemCondition>();
    json::read(json, *record, itemConditionFields);
    return record;
}

void ItemCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, itemConditionFields);
}

// Only an `st` of exactly 1 is worded as on: a 2 from the file reads as off here, yet writeMembers
// still puts out 2.
std::string ItemCondition::generateString(bool trigger, const Building& building,
                                          const AppLocalizations& texts) const {
    const auto item = building.findItem(id);
    if (!item) return {};
    return item->name() + " " + std::string(stateWord(st == 1, trigger, texts.language())) + " " +
           generateKSTimeString(texts);
}

} // namespace halvoro
