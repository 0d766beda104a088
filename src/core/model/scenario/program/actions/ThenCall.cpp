/*
 * Reads, writes and words the call action. One field table drives both directions, so a key added
 * there is both read and written unless marked otherwise.
 */
#include "core/model/scenario/program/actions/ThenCall.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenCall);

namespace {

// The members are written in this order. "type" is write-only, so a record read from JSON keeps
// the 5 its constructor set.
constexpr json::Field<ThenCall> thenCallFields[] = {
    json::field<&ThenCall::id>("id", json::required),
    json::field<&Then::type, ThenCall>("type", json::writeOnly),
    json::field<&Then::delay, ThenCall>("delay"),
    json::field<&ThenCall::number>("number"),
    json::field<&ThenCall::recordName>("record_name"),
    json::field<&ThenCall::recorderId>("recorder_id"),
    json::field<&ThenCall::itemId>("item_id"),
};

} // namespace

std::unique_ptr<ThenCall> ThenCall::fromJson(const Json& json) {
    auto record = std::make_unique<ThenCall>();
    json::read(json, *record, thenCallFields);
    return record;
}

void ThenCall::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenCallFields);
}

// The user lookup comes first, and the number stands in only when it finds no one and the id is 0.
// With id 0, number "123" and no recording, English gives "Call with 123".
std::string ThenCall::generateString(const Building& building,
                                     const AppLocalizations& texts) const {
    // A user gone is no one, even with a number.
    const std::string callee = building.userName(id).value_or(id == 0 ? number : std::string());
    // Arabic says it in English.
    const bool persian = texts.language() == Language::Persian;
    std::string text = (persian ? "تماس با " : "Call with ") + callee;
    if (!recordName.empty())
        text += (persian ? " و پخش فایل ضبط شده " : " and play recorded file ") + recordName;
    return text;
}

} // namespace halvoro
