/*
 * Reads, writes and describes a text message action. The record can carry a user id and a phone
 * number at once, and both are stored as they are; the choice between them is made only when
 * generateString words the receiver.
 */
#include "core/model/scenario/program/actions/ThenSms.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenSms);

namespace {

// The module's key is item_id, spelled differently from the member, and stored records depend on
// that spelling.
constexpr json::Field<ThenSms> thenSmsFields[] = {
    json::field<&ThenSms::message>("message"),
    json::field<&ThenSms::id>("id"),
    json::field<&Then::type, ThenSms>("type", json::writeOnly),
    json::field<&Then::delay, ThenSms>("delay"),
    json::field<&ThenSms::itemId>("item_id"),
    json::field<&ThenSms::number>("number"),
};

} // namespace

std::unique_ptr<ThenSms> ThenSms::fromJson(const Json& json) {
    auto record = std::make_unique<ThenSms>();
    json::read(json, *record, thenSmsFields);
    return record;
}

void ThenSms::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenSmsFields);
}

// With id 7 and a number, user 7 is named and the number ignored; with id 0 and a number, the
// number is shown. A user the building doesn't find becomes empty text, so the sentence then ends
// after the word for "to".
std::string ThenSms::generateString(const Building& building, const AppLocalizations& texts) const {
    // A record may hold both; the number counts only when no user is chosen.
    const std::string receiver =
        !number.empty() && id == 0 ? number : building.userName(id).value_or("");
    // Arabic says it in English.
    if (texts.language() == Language::Persian) return "ارسال پیام " + message + " به " + receiver;
    return "send " + message + " message to " + receiver;
}

} // namespace halvoro
