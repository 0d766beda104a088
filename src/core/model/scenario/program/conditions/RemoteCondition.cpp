/*
 * Carries a captured remote key through JSON and gives it a fixed sentence. It has no
 * not-changed-within part, and its wording depends on the language alone.
 */
#include "core/model/scenario/program/conditions/RemoteCondition.h"

#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(RemoteCondition);

namespace {

constexpr json::Field<RemoteCondition> remoteConditionFields[] = {
    json::field<&SmartScenarioCondition::type, RemoteCondition>("type", json::writeOnly),
    json::field<&RemoteCondition::remoteId>("remoteId", json::required),
    json::field<&RemoteCondition::data>("data", json::required),
};

} // namespace

std::unique_ptr<RemoteCondition> RemoteCondition::fromJson(const Json& json) {
    auto record = std::make_unique<RemoteCondition>();
    json::read(json, *record, remoteConditionFields);
    return record;
}

void RemoteCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, remoteConditionFields);
}

// Neither the trigger flag nor the building is used, so two conditions with different `data` read
// the same; telling them apart needs the members themselves.
std::string RemoteCondition::generateString(bool, const Building&,
                                            const AppLocalizations& texts) const {
    return std::string(textIn(texts.language(), "کلید ریموت فشرده شد", "remote key pressed",
                              "تم الضغط على زر جهاز التحكم"));
}

} // namespace halvoro
