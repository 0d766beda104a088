/*
 * Reads and writes a wall key's condition through a shared field table and words it for the user
 * in the language of the texts. The words depend on the building handed in, so the same condition
 * can read differently once its key is renamed or removed.
 */
#include "core/model/scenario/program/conditions/KeyCondition.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/conditions/ConditionWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(KeyCondition);

namespace {

constexpr json::Field<KeyCondition> keyConditionFields[] = {
    json::field<&KeyCondition::st>("st", json::required),
    json::field<&KeyCondition::id>("id", json::required),
    json::field<&SmartScenarioCondition::type, KeyCondition>("type", json::writeOnly),
};

} // namespace

std::unique_ptr<KeyCondition> KeyCondition::fromJson(const Json& json) {
    auto record = std::make_unique<KeyCondition>();
    json::read(json, *record, keyConditionFields);
    return record;
}

void KeyCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, keyConditionFields);
}

// A missing item gives a placeholder in the user's language, without the two leading blanks and
// without the not-changed-within text. A found one gives the blanks, its name, the state word and
// that text, with a blank before the last even if it is empty.
std::string KeyCondition::generateString(bool trigger, const Building& building,
                                         const AppLocalizations& texts) const {
    const Language language = texts.language();
    const auto item = building.findItem(id);
    if (!item)
        return std::string(textIn(language, "کلید ناشناخته", "Unknown key", "مفتاح غير معروف"));
    return "  " + item->name() + " " + std::string(stateWord(st, trigger, language)) + " " +
           generateKSTimeString(texts);
}

} // namespace halvoro
