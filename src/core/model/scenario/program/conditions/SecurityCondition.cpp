/*
 * Moves an alarm panel's condition between JSON and the record, and joins the panel's name with
 * words for its mode. The words are picked by mode, then by trigger or condition, then by
 * language; there is no not-changed-within text.
 */
#include "core/model/scenario/program/conditions/SecurityCondition.h"

#include "core/model/scenario/program/AlarmPanelName.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_CONDITION_KIND(SecurityCondition);

namespace {

constexpr json::Field<SecurityCondition> securityConditionFields[] = {
    json::field<&SecurityCondition::id>("id", json::required),
    json::field<&SecurityCondition::mode>("mode", json::required),
    json::field<&SmartScenarioCondition::type, SecurityCondition>("type", json::writeOnly),
};

// Hands back a view, so the words must outlive the call, as string literals do; words put together
// at run time could not be returned this way.
std::string_view panelStateWord(std::int64_t mode, bool trigger, Language language) {
    switch (mode) {
    case SecurityCondition::kArmed:
        return trigger ? textIn(language, "فعال شد", "activated", "تم تفعيله")
                       : textIn(language, "فعال باشد", "be activated", "يكون مفعلاً");
    case SecurityCondition::kDisarmed:
        return trigger ? textIn(language, "غیرفعال شد", "deactivated", "تم إلغاء تفعيله")
                       : textIn(language, "غیرفعال باشد", "be Off", "يكون غير مفعل");
    // kSiren has no case of its own and lands here with unknown modes: a 7 from the file is worded
    // as the siren but written back as 7, since only the wording treats them alike.
    default:
        return trigger ? textIn(language, "آژیر به صدا درآمد", "alarm activated", "انطلق الإنذار")
                       : textIn(language, "در حال آژیر باشد", "sound the alarm", "يطلق الإنذار");
    }
}

} // namespace

std::unique_ptr<SecurityCondition> SecurityCondition::fromJson(const Json& json) {
    auto record = std::make_unique<SecurityCondition>();
    json::read(json, *record, securityConditionFields);
    return record;
}

void SecurityCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, securityConditionFields);
}

// In English, kDisarmed ends the sentence with "deactivated" for a trigger and "be Off" for a
// condition.
std::string SecurityCondition::generateString(bool trigger, const Building& building,
                                              const AppLocalizations& texts) const {
    const Language language = texts.language();
    return alarmPanelName(building, id, language) + " " +
           std::string(panelStateWord(mode, trigger, language));
}

} // namespace halvoro
