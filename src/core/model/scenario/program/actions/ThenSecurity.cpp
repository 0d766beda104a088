/*
 * Reads, writes and describes an order to an alarm panel. The JSON methods share one field table,
 * and the sentence joins the panel's name, looked up in the building by id, to the words for the
 * mode.
 */
#include "core/model/scenario/program/actions/ThenSecurity.h"

#include "core/model/scenario/program/AlarmPanelName.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenSecurity);

namespace {

// A missing mode means arming, so it needs its own default: the plain integer default of 0 would
// fall into the siren case of panelOrderWord. A type in the file is ignored and the constructor's
// 3 is written.
constexpr json::Field<ThenSecurity> thenSecurityFields[] = {
    json::field<&ThenSecurity::id>("id", json::required),
    json::field<&ThenSecurity::mode>("mode", json::orElse(ThenSecurity::kArm)),
    json::field<&Then::type, ThenSecurity>("type", json::writeOnly),
    json::field<&Then::delay, ThenSecurity>("delay"),
};

std::string_view panelOrderWord(std::int64_t mode, Language language) {
    switch (mode) {
    case ThenSecurity::kArm:
        return textIn(language, "فعال شود", "be activated", "يتم تفعيله");
    case ThenSecurity::kDisarm:
        return textIn(language, "غیرفعال شود", "be off", "يتم إلغاء تفعيله");
    // kSiren has no case of its own. A mode of 7 also reads as the siren here, while the record
    // still holds 7 and writes it back.
    default:
        return textIn(language, "آژیر را به صدا درآورد", "sound the alarm", "يطلق الإنذار");
    }
}

} // namespace

std::unique_ptr<ThenSecurity> ThenSecurity::fromJson(const Json& json) {
    auto record = std::make_unique<ThenSecurity>();
    json::read(json, *record, thenSecurityFields);
    return record;
}

void ThenSecurity::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenSecurityFields);
}

std::string ThenSecurity::generateString(const Building& building,
                                         const AppLocalizations& texts) const {
    const Language language = texts.language();
    return alarmPanelName(building, id, language) + " " +
           std::string(panelOrderWord(mode, language));
}

} // namespace halvoro
